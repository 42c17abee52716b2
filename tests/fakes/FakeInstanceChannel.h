#pragma once

#include "platform/InstanceChannel.h"

#include <QList>
#include <QStringList>

namespace qv {

// A channel that another copy holds or not, as the test says; it notes
// what it was asked to send.
class FakeInstanceChannel : public InstanceChannel {
public:
    explicit FakeInstanceChannel(bool anotherCopyRuns) : m_taken(anotherCopyRuns) {}

    bool acquire() override { return !m_taken; }
    bool send(const InstanceCommand& command, int) override
    {
        sent << command;
        return m_taken;
    }

    QList<InstanceCommand> sent;

private:
    bool m_taken;
};

// Hands out fake channels and keeps the last one for the test to look at.
class FakeInstanceChannels : public InstanceChannels {
public:
    bool anotherCopyRuns = false;
    QStringList openedFor;
    FakeInstanceChannel* last = nullptr;

    std::unique_ptr<InstanceChannel> open(const QString& appName) override
    {
        openedFor << appName;
        auto channel = std::make_unique<FakeInstanceChannel>(anotherCopyRuns);
        last = channel.get();
        return channel;
    }
};

} // namespace qv
