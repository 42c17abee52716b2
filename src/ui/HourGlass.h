#pragma once

#include <QApplication>

namespace qv {

// The wait pointer for the life of the object, or until end().
class HourGlass {
public:
    explicit HourGlass(bool on = true) : m_on(on)
    {
        if (m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~HourGlass() { end(); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
    void end()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on;
};

} // namespace qv
