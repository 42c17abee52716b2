#pragma once

#include "platform/HotKeyGrabber.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

#include <cstdint>

struct xcb_connection_t;

namespace qv {

// Hot keys as passive key grabs on the X root windows, made on the
// application's own X connection: each combination is grabbed as it is and
// with NumLock, CapsLock and both, so that the lock keys do not matter.
// Without an X connection (offscreen, Wayland) every registration fails.
class X11HotKeyGrabber : public QObject, public HotKeyGrabber, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    X11HotKeyGrabber();
    ~X11HotKeyGrabber() override;

    // Whether there is an X connection to grab keys on.
    bool available() const { return m_connection != nullptr; }

    bool registerHotKey(int id, int modifiers, int virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHandler(Handler handler) override;

private:
    struct Grab {
        std::uint32_t root;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };
    struct HotKey {
        int id;
        std::uint16_t modifiers;
        QList<std::uint8_t> keycodes;
        QList<Grab> grabs;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    QList<std::uint8_t> keycodesOf(std::uint32_t keysym);
    std::uint16_t numLockMask();
    // Grabs every lock variant on every root; false, with nothing left
    // grabbed, when any of them is refused.
    bool grab(HotKey& key);
    void release(HotKey& key);
    void deliver(int id);

    xcb_connection_t* m_connection = nullptr;
    QList<std::uint32_t> m_roots;
    QList<HotKey> m_keys;
    std::uint16_t m_numLock = 0;
    Handler m_handler;
};

} // namespace qv
