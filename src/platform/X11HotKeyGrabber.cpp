/*
 * Implements hot keys as passive key grabs on every X root window, made on the application's xcb
 * connection. registerHotKey maps the portable modifiers and key through X11KeyMap, finds the
 * keycodes that produce the keysym, refuses a combination another id already holds, and grabs it
 * in every lock variant. A native event filter, installed only while a handler is set, matches key
 * presses on the roots against the registered keys and queues the handler call. m_numLock is
 * shared between grabbing and matching, so presses are compared with the NumLock bit removed.
 */
#include "platform/X11HotKeyGrabber.h"

#include "platform/X11KeyMap.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace qv {

namespace {

// Replies and errors of xcb are malloc'ed.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbPtr = std::unique_ptr<T, FreeDeleter>;

// Only these modifiers tell hot keys apart; the lock keys never do.
constexpr std::uint16_t kRelevantModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL |
                                             XCB_MOD_MASK_1 | XCB_MOD_MASK_2 | XCB_MOD_MASK_3 |
                                             XCB_MOD_MASK_4 | XCB_MOD_MASK_5;

// Null without a QGuiApplication or when the platform is not X11.
xcb_connection_t* applicationConnection()
{
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

X11HotKeyGrabber::X11HotKeyGrabber()
{
    m_connection = applicationConnection();
    if (!m_connection)
        return;
    // One root per screen in the connection's setup.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem;
         xcb_screen_next(&it))
        m_roots.append(it.data->root);
}

X11HotKeyGrabber::~X11HotKeyGrabber()
{
    // Clearing the handler removes the native event filter before the grabs go.
    setHandler(nullptr);
    for (HotKey& key : m_keys)
        release(key);
}

QList<std::uint8_t> X11HotKeyGrabber::keycodesOf(std::uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    // The mapping is one row of keysyms_per_keycode entries for each keycode from the minimum up;
    // with keycodes 8 to 255 there are 248 rows and row k is keycode 8 + k.
    XcbPtr<xcb_get_keyboard_mapping_reply_t> reply(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr));
    if (!reply)
        return {};
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKey = reply->keysyms_per_keycode;
    // The keys that give the keysym unshifted or shifted; failing that, any
    // key that gives it at all.
    QList<std::uint8_t> plain;
    QList<std::uint8_t> any;
    for (int k = 0; k < count; ++k) {
        for (int col = 0; col < perKey; ++col) {
            if (syms[k * perKey + col] != keysym)
                continue;
            const auto keycode = std::uint8_t(setup->min_keycode + k);
            (col < 2 ? plain : any).append(keycode);
            // Each keycode is listed once, under the first column that matches.
            break;
        }
    }
    return plain.isEmpty() ? any : plain;
}

std::uint16_t X11HotKeyGrabber::numLockMask()
{
    const QList<std::uint8_t> numLock = keycodesOf(XK_Num_Lock);
    XcbPtr<xcb_get_modifier_mapping_reply_t> reply(xcb_get_modifier_mapping_reply(
        m_connection, xcb_get_modifier_mapping(m_connection), nullptr));
    if (!reply || numLock.isEmpty())
        return 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    // The eight rows of the modifier map correspond to the mask bits in order, so NumLock found in
    // row 4 gives 1 << 4, Mod2; zero keycodes are empty slots.
    for (int mod = 0; mod < 8; ++mod)
        for (int i = 0; i < perModifier; ++i)
            if (codes[mod * perModifier + i] && numLock.contains(codes[mod * perModifier + i]))
                return std::uint16_t(1u << mod);
    return 0;
}

bool X11HotKeyGrabber::grab(HotKey& key)
{
    // Four variants when NumLock is known, else two; one root, two keycodes and a NumLock bit make
    // 8 grabs.
    QList<std::uint16_t> variants{0, XCB_MOD_MASK_LOCK};
    if (m_numLock)
        variants << m_numLock << std::uint16_t(XCB_MOD_MASK_LOCK | m_numLock);
    for (std::uint32_t root : m_roots) {
        for (std::uint8_t keycode : key.keycodes) {
            for (std::uint16_t variant : variants) {
                const auto modifiers = std::uint16_t(key.modifiers | variant);
                const xcb_void_cookie_t cookie =
                    xcb_grab_key_checked(m_connection, 0, root, modifiers, keycode,
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
                // The checked request waits for the server's answer, so a refusal is seen at once.
                XcbPtr<xcb_generic_error_t> error(xcb_request_check(m_connection, cookie));
                if (error) { // BadAccess: another program holds the combination
                    release(key);
                    return false;
                }
                key.grabs.append({root, keycode, modifiers});
            }
        }
    }
    return true;
}

void X11HotKeyGrabber::release(HotKey& key)
{
    for (const Grab& g : key.grabs)
        xcb_ungrab_key(m_connection, g.keycode, g.root, g.modifiers);
    key.grabs.clear();
    // Ungrab requests are unchecked; the flush sends them without waiting for a later request.
    xcb_flush(m_connection);
}

bool X11HotKeyGrabber::registerHotKey(int id, int modifiers, int virtualKey)
{
    // Dropping the old entry first lets an id be re-registered without colliding with itself in
    // the duplicate check.
    unregisterHotKey(id);
    const std::optional<std::uint16_t> mask = x11ModifierMask(modifiers);
    const std::optional<std::uint32_t> keysym = x11KeySym(virtualKey);
    if (!m_connection || !mask || !keysym)
        return false;
    HotKey key{id, *mask, keycodesOf(*keysym), {}};
    if (key.keycodes.isEmpty())
        return false;
    // One combination, one id: a second id for it would be a key nobody gets.
    for (const HotKey& other : m_keys)
        if (other.modifiers == key.modifiers &&
            std::any_of(key.keycodes.begin(), key.keycodes.end(),
                        [&](std::uint8_t k) { return other.keycodes.contains(k); }))
            return false;
    // Read anew at each registration; the event filter strips the same bit from presses.
    m_numLock = numLockMask();
    if (!grab(key))
        return false;
    m_keys.append(key);
    return true;
}

void X11HotKeyGrabber::unregisterHotKey(int id)
{
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i].id == id) {
            release(m_keys[i]);
            m_keys.removeAt(i);
            return;
        }
    }
}

void X11HotKeyGrabber::setHandler(Handler handler)
{
    const bool had = bool(m_handler);
    m_handler = std::move(handler);
    // The filter is installed or removed only when the handler changes between set and unset.
    if (!m_connection || had == bool(m_handler))
        return;
    if (m_handler)
        QCoreApplication::instance()->installNativeEventFilter(this);
    else
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11HotKeyGrabber::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking the top bit also accepts key presses sent by other clients.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (!m_roots.contains(press->event))
        return false;
    // For example Control with CapsLock and NumLock on Mod2 leaves Control, which matches a key
    // registered with Control alone.
    const auto modifiers = std::uint16_t(press->state & kRelevantModifiers & ~m_numLock);
    for (const HotKey& key : m_keys) {
        if (key.modifiers == modifiers && key.keycodes.contains(press->detail)) {
            const int id = key.id;
            // Delivered from the event loop, like a posted message: the
            // handler may open modal windows.
            QMetaObject::invokeMethod(
                this, [this, id] { deliver(id); }, Qt::QueuedConnection);
            // Returning true consumes the press.
            return true;
        }
    }
    return false;
}

void X11HotKeyGrabber::deliver(int id)
{
    // The handler may have been cleared between queueing and delivery.
    if (m_handler)
        m_handler(id);
}

} // namespace qv
