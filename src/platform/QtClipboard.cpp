/*
 * Forwards text reads, writes and clearing to QGuiApplication's clipboard; while it returns null,
 * reads give an empty string and writes and clearing do nothing.
 */
#include "platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qv {

QString QtClipboard::text()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void QtClipboard::clear()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}

void QtClipboard::setText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace qv
