// What the corpus tests share: where the third-party corpus is, test names made from file names,
// and the id check every converted corpus file must pass.
#pragma once

#include "documents/xmldocument.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace corpuscheck {

/// The folder holding xmi/ and xmi2/: TALVORA_CORPUS, or the default the build was given.
inline QString CorpusRoot()
{
    const QByteArray fromEnvironment = qgetenv("TALVORA_CORPUS");
    return fromEnvironment.isEmpty() ? QStringLiteral(TALVORA_CORPUS_DEFAULT) : QString::fromLocal8Bit(fromEnvironment);
}

/// A test name from a file name: its path without the extension, every other character than a
/// letter or digit made "_".
inline std::string TestName(const ::testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param.substr(0, info.param.rfind('.'));
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

/// Every node and connection end has an id of its own, and every reference leads to one of them.
inline void ExpectConsistentIds(const documents::XmlDocument &converted)
{
    QSet<QString> ids;
    int duplicates = 0;
    for (const documents::XmlNode &item : converted.documentElement().selectNodes(QStringLiteral("//node | //connectionEnd"))) {
        const QString id = item.attribute("id");
        if (id.isEmpty() || ids.contains(id))
            ++duplicates;
        ids.insert(id);
    }
    EXPECT_EQ(duplicates, 0) << "empty or repeated ids";
    QStringList dangling;
    for (const documents::XmlNode &href : converted.documentElement().selectNodes(QStringLiteral("//connection/@href | //connectionEnd/@href | //direct/@href"))) {
        if (!ids.contains(href.value()))
            dangling << href.value();
    }
    EXPECT_TRUE(dangling.isEmpty()) << dangling.size() << " references lead nowhere, first " << dangling.value(0).toStdString();
}

} // namespace corpuscheck
