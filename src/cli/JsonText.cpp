#include "cli/JsonText.h"

namespace qv {

namespace {

void appendEscapedUnit(QByteArray& out, unsigned unit)
{
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    out += hex[(unit >> 12) & 0xF];
    out += hex[(unit >> 8) & 0xF];
    out += hex[(unit >> 4) & 0xF];
    out += hex[unit & 0xF];
}

// True when the byte needs an escape; appends it escaped.
bool appendEscapedAscii(QByteArray& out, unsigned char c)
{
    switch (c) {
    case '"':
        out += "\\\"";
        return true;
    case '\\':
        out += "\\\\";
        return true;
    case '\n':
        out += "\\n";
        return true;
    case '\r':
        out += "\\r";
        return true;
    case '\t':
        out += "\\t";
        return true;
    case '\b':
        out += "\\b";
        return true;
    case '\f':
        out += "\\f";
        return true;
    default:
        if (c < 0x20) {
            appendEscapedUnit(out, c);
            return true;
        }
        return false;
    }
}

} // namespace

void appendJsonString(QByteArray& out, QByteArrayView utf8)
{
    out += '"';
    // Bytes from 0x80 up are copied as they are, so multi-byte sequences stay whole; the input is
    // not checked for valid UTF-8.
    for (char ch : utf8) {
        if (!appendEscapedAscii(out, static_cast<unsigned char>(ch)))
            out += ch;
    }
    out += '"';
}

void appendJsonString(QByteArray& out, const QString& text)
{
    bool plain = true;
    // One surrogate anywhere, even inside a valid pair, sends the whole text down the unit-by-unit
    // path.
    for (QChar c : text)
        if (c.isSurrogate()) {
            plain = false;
            break;
        }
    if (plain) {
        appendJsonString(out, QByteArrayView(text.toUtf8()));
        return;
    }
    // A lone surrogate has no UTF-8 form; write every unit of the text so
    // that nothing is lost or replaced.
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A high unit followed by a low one is a valid pair and is written as its four UTF-8
        // bytes, with both units consumed.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            out += text.mid(i, 2).toUtf8();
            ++i;
        } else if (QChar::isSurrogate(u)) {
            appendEscapedUnit(out, u);
        } else if (u < 0x80) {
            // ASCII units go through the same escaping as the byte path.
            if (!appendEscapedAscii(out, static_cast<unsigned char>(u)))
                out += char(u);
        } else {
            // Other units below the surrogate range convert to two or three UTF-8 bytes each.
            out += QString(QChar(u)).toUtf8();
        }
    }
    out += '"';
}

} // namespace qv
