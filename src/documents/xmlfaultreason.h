#pragma once

#include <QString>

namespace documents {

/// What a parse failure means to a user, in plain words (English; the window translates it):
/// from libxml2's error code and message, and whether the text ended while an element was
/// still open. The parser's own message is kept apart, as the error's detail.
QString XmlFaultReason(int libxmlCode, const QString &parserMessage, bool endedInsideElement);

/// The plain reasons the reader gives for its own refusals.
QString TooDeepReason();
QString EntityDeclarationReason();
QString NoRootElementReason();
/// A file that could not be opened or read; the system's reason goes with it as the detail.
QString CannotReadReason();

} // namespace documents
