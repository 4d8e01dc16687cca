#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kavrion {

// Overwrites the whole allocation of text with zeros (not only its size) and empties it, so that a
// session token or a reply body does not outlive its use in freed memory.
void wipe(std::string& text);

// A text that holds a secret (a session token, a cookie header, a session file's bytes, a page's
// call that may carry a password): its memory is wiped when it goes, and what a move leaves behind
// is wiped too.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string text)
        : m_text(std::move(text))
    {
    }
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText(SecretText const&) = delete;
    SecretText& operator=(SecretText const&) = delete;
    ~SecretText() { wipe(m_text); }

    std::string const& text() const { return m_text; }
    std::string_view view() const { return m_text; }

private:
    std::string m_text;
};

// A growing byte buffer for reply bodies: every allocation it gives up is overwritten with zeros
// first, when it grows as well as when it goes.
class WipedBuffer {
public:
    WipedBuffer() = default;
    WipedBuffer(WipedBuffer&& other) noexcept;
    WipedBuffer& operator=(WipedBuffer&& other) noexcept;
    WipedBuffer(WipedBuffer const&) = delete;
    WipedBuffer& operator=(WipedBuffer const&) = delete;
    ~WipedBuffer();

    void reserve(std::size_t capacity);
    void append(std::string_view bytes);
    std::string_view view() const { return { m_data.get(), m_size }; }
    std::size_t size() const { return m_size; }

private:
    void release();

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}
