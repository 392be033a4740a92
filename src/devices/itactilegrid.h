#pragma once

#include "model/cnode.h"

#include <QString>

namespace devices {

/// The tactile tablet's axis and command buffer, driven by the main window.
class ITactileGrid
{
public:
    virtual ~ITactileGrid() = default;
    virtual void GenerateAxis(const model::CNode *currentNode) = 0;
    /// False when the axis cannot move that way.
    virtual bool ShiftAxis(int direction) = 0;
    virtual void BufferClear() = 0;
    virtual void BufferAdd(int characterCode) = 0;
    /// True when the command was a lock or select command that needs no answer.
    virtual bool BufferExecute(const model::ItemIndex &entire) = 0;
    /// The answer of the last cell query.
    virtual QString information() const = 0;
};

/// Where the tactile tablet window shows answers (its output box).
class ITactileOutput
{
public:
    virtual ~ITactileOutput() = default;
    virtual void showOutput(const QString &text) = 0;
};

} // namespace devices
