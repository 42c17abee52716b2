#pragma once

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

namespace qv {

// An append-only array kept in fixed-size blocks. Past its first block,
// growing it never copies what it holds, so a table of millions of offsets
// needs no transient double-size buffer while a file loads. The first block
// starts small and doubles up to the full size, so that a short list costs a
// few hundred bytes rather than a whole block.
template <typename T> class ChunkedArray {
public:
    static constexpr int kShift = 16;
    static constexpr qint64 kBlock = qint64(1) << kShift;
    static constexpr qint64 kFirstCapacity = 64;

    void push(T value)
    {
        if (m_free == 0) [[unlikely]]
            addBlock();
        *m_next++ = value;
        --m_free;
        ++m_size;
    }

    // Appends the values of `other`, each raised by `offset`, and empties
    // `other`. Its blocks are freed as they are copied, so the two arrays
    // never both hold everything.
    void appendShifted(ChunkedArray&& other, T offset)
    {
        qint64 left = other.m_size;
        for (auto& block : other.m_blocks) {
            const T* from = block.get();
            qint64 count = std::min(left, kBlock);
            left -= count;
            while (count > 0) {
                if (m_free == 0)
                    addBlock();
                const qint64 n = std::min(count, m_free);
                for (qint64 i = 0; i < n; ++i)
                    m_next[i] = T(from[i] + offset);
                m_next += n;
                m_free -= n;
                m_size += n;
                from += n;
                count -= n;
            }
            block.reset();
        }
        other.clear();
    }

    T operator[](qint64 index) const { return m_blocks[index >> kShift][index & (kBlock - 1)]; }
    qint64 size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    qint64 memoryBytes() const
    {
        if (m_blocks.empty())
            return 0;
        return (m_firstCapacity + qint64(m_blocks.size() - 1) * kBlock) * qint64(sizeof(T));
    }

    void clear()
    {
        m_blocks.clear();
        m_firstCapacity = 0;
        m_size = 0;
        m_next = nullptr;
        m_free = 0;
    }

private:
    void addBlock()
    {
        if (m_blocks.size() == 1 && m_firstCapacity < kBlock) {
            // Indexing assumes full blocks, so the first one grows to the
            // full size before a second one is added.
            const qint64 capacity = std::min(m_firstCapacity * 2, kBlock);
            auto grown = std::make_unique_for_overwrite<T[]>(size_t(capacity));
            std::copy_n(m_blocks.front().get(), m_size, grown.get());
            m_blocks.front() = std::move(grown);
            m_firstCapacity = capacity;
            m_next = m_blocks.front().get() + m_size;
            m_free = capacity - m_size;
            return;
        }
        const qint64 capacity = m_blocks.empty() ? kFirstCapacity : kBlock;
        m_blocks.push_back(std::make_unique_for_overwrite<T[]>(size_t(capacity)));
        if (m_blocks.size() == 1)
            m_firstCapacity = capacity;
        m_next = m_blocks.back().get();
        m_free = capacity;
    }

    std::vector<std::unique_ptr<T[]>> m_blocks;
    qint64 m_firstCapacity = 0; // the first block's size while it grows
    qint64 m_size = 0;
    T* m_next = nullptr; // where the next value goes, in the last block
    qint64 m_free = 0;   // places left in the last block
};

} // namespace qv
