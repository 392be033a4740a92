#pragma once

#include <QString>

#include <vector>

namespace model {

/// One parameter of an operation.
struct CParameter {
    QString name;
    QString kind;
    QString parameterType;
};

/// An attribute, operation, stereotype or diagram text of a node.
class CAttribute
{
public:
    QString name;
    QString attributeType;
    QString attributeValue;
    QString visibility;
    std::vector<CParameter> parameters;

    /// The one-line text shown in the node information box.
    QString description() const;
};

} // namespace model
