/*
 * Answers editing questions about node types by searching constant tables: which connection types
 * a node offers, which pairs a relationship may join, and whether a node takes children, takes
 * connections or can be deleted. Each question reads its own table and there is no other state, so
 * a new node type must be entered in every table that should know it. A type missing from a table
 * gets a refusal or an empty list, except for deletion, where the table names the types that are
 * refused.
 */
#include "cconnectiontable.h"

#include <QStringView>

#include <initializer_list>
#include <span>

namespace model {

namespace {

struct TypeRule {
    QStringView nodeType;
    std::initializer_list<QStringView> connectionTypes;
};

// The connection types each node type offers, in the order offered.
const TypeRule kOffered[] = {
    {u"Class", {u"Association", u"Generalization", u"Realization", u"Dependency", u"Abstraction"}},
    {u"Object", {u"Link"}},
    {u"Package", {u"Dependency"}},
    {u"Type", {u"Generalization", u"Realization", u"Dependency"}},
    {u"Implementation class", {u"Realization", u"Dependency", u"Generalization"}},
    {u"Actor", {u"Communicate", u"Generalization", u"Dependency"}},
    {u"UseCase", {u"Communicate", u"Extend", u"Include"}},
};

// A row holds in one direction: Class to Interface accepts Abstraction, while Interface to Class
// has no row and is refused.
struct PairRule {
    QStringView from;
    QStringView to;
    std::initializer_list<QStringView> relationships;
};

// The pairs of node types a connection type may join, from the node it leaves to its target.
const PairRule kPairs[] = {
    {u"Class", u"Class", {u"Generalization", u"Association"}},
    {u"Class", u"Package", {u"Dependency"}},
    {u"Class", u"Interface", {u"Abstraction", u"Dependency"}},
    {u"Class", u"Actor", {u"Association", u"Abstraction"}},
    {u"Object", u"Object", {u"Link"}},
    {u"Package", u"Actor", {u"Dependency"}},
    {u"Package", u"Class", {u"Dependency"}},
    {u"Package", u"Package", {u"Dependency"}},
    {u"Actor", u"UseCase", {u"Association", u"Communicate"}},
    {u"Actor", u"Class", {u"Association"}},
    {u"Actor", u"Actor", {u"Generalization"}},
    {u"Actor", u"Package", {u"Dependency"}},
    {u"UseCase", u"UseCase", {u"Generalization", u"Include", u"Extend"}},
    {u"UseCase", u"Actor", {u"Association", u"Communicate"}},
    {u"Node", u"Node", {u"Association"}},
};

const QStringView kTakeChildren[] = {u"Package", u"Model"};
const QStringView kTakeConnections[] = {u"Class", u"Object", u"Package", u"Actor", u"UseCase"};
const QStringView kNeverDeleted[] = {u"Model"};

bool among(std::span<const QStringView> types, const QString &type)
{
    for (const QStringView each : types) {
        if (each == type)
            return true;
    }
    return false;
}

} // namespace

bool CConnectionTable::Allowed(const QString &node1, const QString &node2, const QString &relationship)
{
    for (const PairRule &rule : kPairs) {
        // The first row for a pair settles the answer, so all relationships of a pair belong in
        // one row; a second row for it would not be reached.
        if (rule.from == node1 && rule.to == node2)
            return among(std::span(rule.relationships.begin(), rule.relationships.size()), relationship);
    }
    return false;
}

QStringList CConnectionTable::allowedConnections(const QString &nodeType)
{
    QStringList result;
    for (const TypeRule &rule : kOffered) {
        if (rule.nodeType != nodeType)
            continue;
        for (const QStringView type : rule.connectionTypes)
            result.append(type.toString());
        // Each node type has one row, so the search can stop here.
        break;
    }
    return result;
}

bool CConnectionTable::allowsChildren(const QString &nodeType)
{
    return among(kTakeChildren, nodeType);
}

bool CConnectionTable::allowsConnections(const QString &nodeType)
{
    return among(kTakeConnections, nodeType);
}

bool CConnectionTable::allowsDeletion(const QString &nodeType)
{
    return !among(kNeverDeleted, nodeType);
}

} // namespace model
