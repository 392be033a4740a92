#pragma once

#include "ijoystick.h"
#include "isoundplayer.h"
#include "itactilegrid.h"

namespace devices {

// Stand-ins for devices the program runs without: each does nothing, as the program
// does when the device is missing.

class NullSoundPlayer final : public ISoundPlayer
{
public:
    void playError() override {}
};

class NullTactileGrid final : public ITactileGrid
{
public:
    void GenerateAxis(const model::CNode *) override {}
    bool ShiftAxis(int) override { return false; }
    void BufferClear() override {}
    void BufferAdd(int) override {}
    bool BufferExecute(const model::ItemIndex &) override { return false; }
    QString information() const override { return {}; }
};

class NullTactileOutput final : public ITactileOutput
{
public:
    void showOutput(const QString &) override {}
};

class NullJoystick final : public IJoystick
{
public:
    void start() override {}
    void release() override {}
};

} // namespace devices
