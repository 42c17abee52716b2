#pragma once

#include "platform/HotKeyGrabber.h"

#include <QMap>
#include <QPair>
#include <QStringList>

namespace qv {

// Hot keys kept in a map, with a log of the calls. Combinations listed in
// `heldElsewhere` are refused, as keys of another program would be.
class FakeHotKeyGrabber : public HotKeyGrabber {
public:
    using Combination = QPair<int, int>; // modifiers, virtual key

    bool registerHotKey(int id, int modifiers, int virtualKey) override
    {
        log << QStringLiteral("register %1 %2 %3").arg(id).arg(modifiers).arg(virtualKey);
        registered.remove(id);
        if (heldElsewhere.contains({modifiers, virtualKey}))
            return false;
        registered.insert(id, {modifiers, virtualKey});
        return true;
    }
    void unregisterHotKey(int id) override
    {
        log << QStringLiteral("unregister %1").arg(id);
        registered.remove(id);
    }
    void setHandler(Handler h) override
    {
        log << (h ? QStringLiteral("handler set") : QStringLiteral("handler removed"));
        handler = std::move(h);
    }

    // The user presses a combination: its id reaches the handler, if both
    // are there. False when nothing was delivered.
    bool press(int modifiers, int virtualKey)
    {
        const int id = registered.key({modifiers, virtualKey}, 0);
        if (!id || !handler)
            return false;
        handler(id);
        return true;
    }

    QMap<int, Combination> registered;
    QList<Combination> heldElsewhere;
    Handler handler;
    QStringList log;
};

} // namespace qv
