// Any text as languages.xml: loading a language section either completes or stops with a
// reason, and a table that stopped half-way is never one whose captions are put on windows.

#include "fuzzsupport.h"

#include "localisation/clanguage.h"

#include <QStandardPaths>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The loader remembers the language in the user's settings: keep them in the scratch folder.
    qputenv("XDG_CONFIG_HOME", fuzz::scratchFolder().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::writeScratchFile(QStringLiteral("languages.xml"), fuzz::bytesOf(data, size));
    static localisation::cLanguage language(fuzz::scratchFolder());
    for (const QString &name : {QStringLiteral("English"), QStringLiteral("German")}) {
        const bool loaded = language.LoadLanguage(name);
        if (loaded != language.errorString().isEmpty())
            fuzz::fail("a load's outcome and its reason disagree", language.errorString());
        language.GetText(QStringLiteral("Open Diagram"));
    }
    return 0;
}
