/*
 * Zeroes secret bytes before their memory is given up: wipe clears a string's whole allocation,
 * SecretText wipes on destruction and after moves, and WipedBuffer owns a heap block that it
 * zeroes whenever it replaces or frees it. explicit_bzero is used so that the zeroing is not
 * dropped as a dead store.
 */
#include "common/secret_memory.h"

#include <algorithm>
#include <cstring>
#include <string.h> // explicit_bzero
#include <utility>

namespace kavrion {

void wipe(std::string& text)
{
    // The string's own buffer holds capacity() characters and the terminator.
    ::explicit_bzero(text.data(), text.capacity());
    text.clear();
}

SecretText::SecretText(SecretText&& other) noexcept
    : m_text(std::move(other.m_text))
{
    // A moved-from string may keep its characters, as a short string held inside the object does,
    // so its buffer is wiped too.
    wipe(other.m_text);
}

SecretText& SecretText::operator=(SecretText&& other) noexcept
{
    if (this != &other) {
        // The old secret is zeroed before its buffer is replaced.
        wipe(m_text);
        m_text = std::move(other.m_text);
        wipe(other.m_text);
    }
    return *this;
}

WipedBuffer::WipedBuffer(WipedBuffer&& other) noexcept
    : m_data(std::move(other.m_data))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
}

WipedBuffer& WipedBuffer::operator=(WipedBuffer&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::move(other.m_data);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

WipedBuffer::~WipedBuffer() { release(); }

void WipedBuffer::release()
{
    if (m_data)
        ::explicit_bzero(m_data.get(), m_capacity);
    m_data.reset();
    m_size = 0;
    m_capacity = 0;
}

void WipedBuffer::reserve(std::size_t capacity)
{
    if (capacity <= m_capacity)
        return;
    auto larger = std::make_unique<char[]>(capacity);
    if (m_size > 0)
        std::memcpy(larger.get(), m_data.get(), m_size);
    std::size_t const size = m_size;
    // The size is saved first because release zeroes and frees the old block and resets the size
    // to 0.
    release();
    m_data = std::move(larger);
    m_size = size;
    m_capacity = capacity;
}

void WipedBuffer::append(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > m_capacity - m_size)
        reserve(std::max(m_size + bytes.size(), m_capacity * 2));
    std::memcpy(m_data.get() + m_size, bytes.data(), bytes.size());
    m_size += bytes.size();
}

}
