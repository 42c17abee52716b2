/*
 * Pins the hot-key option lists and the translations around them. These are the modifier list of
 * bit values, the 69-entry key list with its codes, and lookup in a list by item data or by text.
 * They also cover the mapping of those codes to X11 modifier masks and keysyms, and the mapping of
 * Qt key events back to the same codes. Every listed code and modifier value is checked to have an
 * X translation. The grabber test shows that without an X connection, registration simply fails.
 */
#include "options/OptionLists.h"
#include "platform/X11HotKeyGrabber.h"
#include "platform/X11KeyMap.h"
#include "ui/VirtualKeys.h"

#include <QSet>
#include <QTest>

#include <X11/keysym.h>
#include <xcb/xproto.h>

using namespace qv;

class TestHotKeyCodes : public QObject {
    Q_OBJECT

private slots:
    void modifierList();
    void keyList_data();
    void keyList();
    void keyListHas69DistinctCodes();
    void findListIndex_data();
    void findListIndex();
    void everyListedCodeHasAnXKey();
    void modifierMasks_data();
    void modifierMasks();
    void keySyms_data();
    void keySyms();
    void virtualKeys_data();
    void virtualKeys();
    void noXConnectionRefusesSilently();
};

void TestHotKeyCodes::modifierList()
{
    // Modifiers are single bits, 1, 2, 4 and 8, with a blank entry for 0 first; a stored value
    // such as 3 combines them.
    const QList<ListEntry> expected{
        {" ", 0}, {"Alt", 1}, {"Ctrl", 2}, {"Shift", 4}, {QStringLiteral("Windows\u00AE"), 8}};
    QCOMPARE(hotKeyModifierList(), expected);
}

void TestHotKeyCodes::keyList_data()
{
    // Positions follow the list's fixed order: F1 to F12 at 0 to 11 with codes 112 to 123, then
    // PrintScrn and Pause, keypad entries from Numpad / at 14 to Numpad . at 18, keypad digits at
    // 19 to 28, digits at 29 to 38, A to Z at 39 to 64, and finally Insert, Delete, DownArrow and
    // UpArrow.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("first") << 0 << "F1" << 112;
    QTest::newRow("F12") << 11 << "F12" << 123;
    QTest::newRow("PrintScrn") << 12 << "PrintScrn" << 44;
    QTest::newRow("Pause") << 13 << "Pause" << 19;
    QTest::newRow("Numpad /") << 14 << "Numpad /" << 111;
    QTest::newRow("Numpad .") << 18 << "Numpad ." << 110;
    QTest::newRow("Numpad 0") << 19 << "Numpad 0" << 96;
    QTest::newRow("Numpad 9") << 28 << "Numpad 9" << 105;
    QTest::newRow("0") << 29 << "0" << 48;
    QTest::newRow("9") << 38 << "9" << 57;
    QTest::newRow("A") << 39 << "A" << 65;
    QTest::newRow("Z") << 64 << "Z" << 90;
    QTest::newRow("Insert") << 65 << "Insert" << 45;
    QTest::newRow("Delete") << 66 << "Delete" << 46;
    QTest::newRow("DownArrow") << 67 << "DownArrow" << 40;
    QTest::newRow("last") << 68 << "UpArrow" << 38;
}

void TestHotKeyCodes::keyList()
{
    QFETCH(int, position);
    QFETCH(QString, text);
    QFETCH(int, code);
    // The braced entry sits in parentheses because its comma would otherwise split the macro's
    // arguments.
    QCOMPARE(hotKeyKeyList().at(position), (ListEntry{text, code}));
}

void TestHotKeyCodes::keyListHas69DistinctCodes()
{
    QSet<int> codes;
    QSet<QString> texts;
    for (const ListEntry& e : hotKeyKeyList()) {
        codes.insert(e.itemData);
        texts.insert(e.text);
    }
    // 69 entries with 69 distinct codes and 69 distinct texts mean no key appears twice, so a
    // lookup by either finds one entry.
    QCOMPARE(hotKeyKeyList().size(), 69);
    QCOMPARE(codes.size(), 69);
    QCOMPARE(texts.size(), 69);
}

void TestHotKeyCodes::findListIndex_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("index");
    // ListMatch values pass through the data table as int and are turned back by ListMatch(mode).
    const int data = int(ListMatch::ItemData);
    const int text = int(ListMatch::ListText);
    QTest::newRow("data: F5") << QVariant(116) << data << 4;
    // In data mode a numeric string is read as its number: 116 is F5, 112 plus 4, at index 4.
    QTest::newRow("data: number as text") << QVariant("116") << data << 4;
    QTest::newRow("data: first entry") << QVariant(112) << data << 0;
    QTest::newRow("data: last entry") << QVariant(38) << data << 68;
    QTest::newRow("data: missing") << QVariant(999) << data << -1;
    // Text that is not a number, and an empty string, find nothing in data mode.
    QTest::newRow("data: not a number") << QVariant("F5") << data << -1;
    QTest::newRow("data: empty") << QVariant(QString()) << data << -1;
    QTest::newRow("text: F5") << QVariant("F5") << text << 4;
    // Text matching is case-sensitive.
    QTest::newRow("text: letter case counts") << QVariant("f5") << text << -1;
    // In text mode the integer 7 matches the text 7, at 29 plus 7, which is index 36.
    QTest::newRow("text: a digit entry") << QVariant(7) << text << 36;
    QTest::newRow("text: missing") << QVariant("F13") << text << -1;
}

void TestHotKeyCodes::findListIndex()
{
    QFETCH(QVariant, value);
    QFETCH(int, mode);
    QFETCH(int, index);
    QCOMPARE(FindListIndex(hotKeyKeyList(), value, ListMatch(mode)), index);
}

void TestHotKeyCodes::everyListedCodeHasAnXKey()
{
    // Every key code and every modifier value, the blank 0 included, must translate; QVERIFY2
    // names the entry that fails.
    for (const ListEntry& e : hotKeyKeyList())
        QVERIFY2(x11KeySym(e.itemData).has_value(), qPrintable(e.text));
    for (const ListEntry& e : hotKeyModifierList())
        QVERIFY2(x11ModifierMask(e.itemData).has_value(), qPrintable(e.text));
}

void TestHotKeyCodes::modifierMasks_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("mask"); // -1: refused
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("Alt") << 1 << int(XCB_MOD_MASK_1);
    QTest::newRow("Ctrl") << 2 << int(XCB_MOD_MASK_CONTROL);
    QTest::newRow("Shift") << 4 << int(XCB_MOD_MASK_SHIFT);
    QTest::newRow("Windows") << 8 << int(XCB_MOD_MASK_4);
    // A combination is the OR of the masks of its bits.
    QTest::newRow("Ctrl+Alt") << 3 << int(XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1);
    // Any bit outside the four, or a negative value, refuses the whole code; 99 is refused even
    // though it holds the Alt and Ctrl bits.
    QTest::newRow("unknown bit") << 16 << -1;
    QTest::newRow("hand-edited 99") << 99 << -1;
    QTest::newRow("negative") << -1 << -1;
}

void TestHotKeyCodes::modifierMasks()
{
    QFETCH(int, code);
    QFETCH(int, mask);
    const auto got = x11ModifierMask(code);
    // A refused code is an empty optional, compared as -1.
    QCOMPARE(got ? int(*got) : -1, mask);
}

void TestHotKeyCodes::keySyms_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<qint64>("keysym"); // -1: refused
    QTest::newRow("F1") << 112 << qint64(XK_F1);
    QTest::newRow("F12") << 123 << qint64(XK_F12);
    QTest::newRow("Print") << 44 << qint64(XK_Print);
    QTest::newRow("Pause") << 19 << qint64(XK_Pause);
    QTest::newRow("keypad /") << 111 << qint64(XK_KP_Divide);
    QTest::newRow("keypad *") << 106 << qint64(XK_KP_Multiply);
    QTest::newRow("keypad -") << 109 << qint64(XK_KP_Subtract);
    QTest::newRow("keypad +") << 107 << qint64(XK_KP_Add);
    QTest::newRow("keypad .") << 110 << qint64(XK_KP_Decimal);
    QTest::newRow("keypad 0") << 96 << qint64(XK_KP_0);
    QTest::newRow("keypad 9") << 105 << qint64(XK_KP_9);
    QTest::newRow("0") << 48 << qint64(XK_0);
    QTest::newRow("9") << 57 << qint64(XK_9);
    // Letter codes map to the lowercase keysyms.
    QTest::newRow("A") << 65 << qint64(XK_a);
    QTest::newRow("S") << 83 << qint64(XK_s);
    QTest::newRow("Z") << 90 << qint64(XK_z);
    QTest::newRow("Insert") << 45 << qint64(XK_Insert);
    QTest::newRow("Delete") << 46 << qint64(XK_Delete);
    QTest::newRow("Down") << 40 << qint64(XK_Down);
    QTest::newRow("Up") << 38 << qint64(XK_Up);
    // Only codes in the list translate: F13, space, the left arrow, 999 and 0 have no keysym.
    QTest::newRow("F13 is not offered") << 124 << qint64(-1);
    QTest::newRow("space") << 32 << qint64(-1);
    QTest::newRow("left arrow") << 37 << qint64(-1);
    QTest::newRow("hand-edited 999") << 999 << qint64(-1);
    QTest::newRow("zero") << 0 << qint64(-1);
}

void TestHotKeyCodes::keySyms()
{
    QFETCH(int, code);
    QFETCH(qint64, keysym);
    const auto got = x11KeySym(code);
    QCOMPARE(got ? qint64(*got) : qint64(-1), keysym);
}

void TestHotKeyCodes::virtualKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");
    // Modifiers travel through the table as int and are rebuilt into KeyboardModifiers.
    const int none = Qt::NoModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("F5") << int(Qt::Key_F5) << none << 116;
    QTest::newRow("F12") << int(Qt::Key_F12) << none << 123;
    QTest::newRow("Print") << int(Qt::Key_Print) << none << 44;
    QTest::newRow("Pause") << int(Qt::Key_Pause) << none << 19;
    // The keypad modifier separates keypad keys from the main ones: keypad / is 111, while a plain
    // slash has no code.
    QTest::newRow("keypad /") << int(Qt::Key_Slash) << keypad << 111;
    QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << keypad << 106;
    QTest::newRow("keypad -") << int(Qt::Key_Minus) << keypad << 109;
    QTest::newRow("keypad +") << int(Qt::Key_Plus) << keypad << 107;
    QTest::newRow("keypad .") << int(Qt::Key_Period) << keypad << 110;
    // Keypad digits count up from 96, so keypad 5 is 101, while the main 5 is 53, which is 48 plus
    // 5.
    QTest::newRow("keypad 5") << int(Qt::Key_5) << keypad << 101;
    // With NumLock off the keypad sends Insert, which gets the plain Insert code.
    QTest::newRow("keypad Insert (NumLock off)") << int(Qt::Key_Insert) << keypad << 45;
    QTest::newRow("5") << int(Qt::Key_5) << none << 53;
    QTest::newRow("S") << int(Qt::Key_S) << none << 83;
    QTest::newRow("Insert") << int(Qt::Key_Insert) << none << 45;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 46;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << 40;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << 38;
    // Space has a code here even though the key list does not offer it and x11KeySym refuses it.
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 32;
    QTest::newRow("slash, not the keypad's") << int(Qt::Key_Slash) << none << 0;
    // 0 means no code.
    QTest::newRow("a key without a code") << int(Qt::Key_VolumeUp) << none << 0;
}

void TestHotKeyCodes::virtualKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QCOMPARE(VirtualKeyOf(key, Qt::KeyboardModifiers(modifiers)), code);
}

void TestHotKeyCodes::noXConnectionRefusesSilently()
{
    // The tests run on the offscreen platform.
    X11HotKeyGrabber grabber;
    // On the offscreen platform the grabber has no X connection.
    QVERIFY(!grabber.available());
    grabber.setHandler([](int) {});
    // Registering fails, and unregistering and changing the handler still return.
    QVERIFY(!grabber.registerHotKey(1, 2, 116));
    grabber.unregisterHotKey(1);
    grabber.setHandler(nullptr);
}

QTEST_MAIN(TestHotKeyCodes)
#include "test_hot_key_codes.moc"
