#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace qv {

// An append-only array kept in fixed-size blocks. Growing it never copies
// what it holds, so a table of millions of offsets needs no transient
// double-size buffer while a file loads.
template <typename T>
class ChunkedArray {
public:
    static constexpr int kShift = 16;
    static constexpr qint64 kBlock = qint64(1) << kShift;

    void push(T value)
    {
        if ((m_size & (kBlock - 1)) == 0 && (m_size >> kShift) == qint64(m_blocks.size()))
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
        m_blocks[m_size >> kShift][m_size & (kBlock - 1)] = value;
        ++m_size;
    }

    T operator[](qint64 index) const { return m_blocks[index >> kShift][index & (kBlock - 1)]; }
    qint64 size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    qint64 memoryBytes() const { return qint64(m_blocks.size()) * kBlock * qint64(sizeof(T)); }

    void clear()
    {
        m_blocks.clear();
        m_size = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> m_blocks;
    qint64 m_size = 0;
};

} // namespace qv
