#include "records/object_builder.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

namespace kavrion::records {

namespace {

    // Up to this many members a scan is quicker than hashing.
    constexpr std::size_t scanned_members = 16;
    constexpr std::size_t first_table_size = 64;
    static_assert((first_table_size & (first_table_size - 1)) == 0 && first_table_size > 2 * (scanned_members + 1));

    std::uint32_t hash_of(std::string_view key)
    {
        return static_cast<std::uint32_t>(std::hash<std::string_view> {}(key));
    }

}

ObjectBuilder::ObjectBuilder(JsonValue& object)
    : m_members((object = JsonValue::object()).get_ref<JsonValue::object_t&>())
{
}

JsonValue& ObjectBuilder::member(std::string_view key)
{
    if (m_slots.empty()) {
        if (std::size_t const place = scan(key); place < m_members.size())
            return m_members[place].second;
    } else {
        std::uint32_t const hash = hash_of(key);
        Slot& slot = slot_for(key, hash);
        if (slot.place != no_place)
            return m_members[slot.place].second;
        slot = { hash, next_place() };
    }
    if (m_members.size() == m_members.capacity())
        make_room();
    m_members.emplace_back(std::string(key), JsonValue());
    if (m_members.size() > scanned_members && m_members.size() * 2 > m_slots.size())
        grow();
    return m_members.back().second;
}

// A member's key is const, so the vector copies its members when it grows: every value read so far
// would be copied deeply, and the texts of the old copies (a password among them) left behind in
// freed memory. The values are moved into the larger vector instead; only the keys are copied.
void ObjectBuilder::make_room()
{
    JsonValue::object_t::Container larger;
    larger.reserve(std::max<std::size_t>(4, m_members.size() * 2));
    for (auto& [key, value] : m_members)
        larger.emplace_back(key, std::move(value));
    m_members.swap(larger);
}

// Places are 32 bits wide to keep the table small: four thousand million members would take far
// more text than the program ever reads, so reaching the limit is treated like running out of memory.
std::uint32_t ObjectBuilder::next_place() const
{
    if (m_members.size() >= no_place)
        throw std::length_error("JSON object with too many members");
    return static_cast<std::uint32_t>(m_members.size());
}

std::size_t ObjectBuilder::scan(std::string_view key) const
{
    std::size_t place = 0;
    while (place < m_members.size() && m_members[place].first != key)
        ++place;
    return place;
}

ObjectBuilder::Slot& ObjectBuilder::slot_for(std::string_view key, std::uint32_t hash)
{
    std::size_t const mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.place == no_place || (slot.hash == hash && m_members[slot.place].first == key))
            return slot;
    }
}

void ObjectBuilder::insert(Slot slot)
{
    std::size_t const mask = m_slots.size() - 1;
    std::size_t i = slot.hash & mask;
    while (m_slots[i].place != no_place)
        i = (i + 1) & mask;
    m_slots[i] = slot;
}

// Makes the table, or doubles it; its size is a power of two.
void ObjectBuilder::grow()
{
    std::vector<Slot> old(m_slots.empty() ? first_table_size : m_slots.size() * 2);
    old.swap(m_slots);
    if (old.empty()) {
        for (std::size_t place = 0; place < m_members.size(); ++place)
            insert({ hash_of(m_members[place].first), static_cast<std::uint32_t>(place) });
        return;
    }
    for (Slot const& slot : old) {
        if (slot.place != no_place)
            insert(slot);
    }
}

}
