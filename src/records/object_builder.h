#pragma once

#include "records/json_value.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrion::records {

// Fills a JSON object member by member as a reader meets them: a new key goes to the end, a
// repeated key keeps its first place and gets the new value. Beyond a few members the places are
// found through a hash table, so that an object with very many members is read in linear time.
class ObjectBuilder {
public:
    explicit ObjectBuilder(JsonValue& object); // makes it an empty object

    // The value of the member named key, added as null when it is new. Valid until the next call.
    JsonValue& member(std::string_view key);

private:
    static constexpr std::uint32_t no_place = UINT32_MAX;
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t place = no_place;
    };

    std::size_t scan(std::string_view key) const;
    std::uint32_t next_place() const;
    Slot& slot_for(std::string_view key, std::uint32_t hash); // the key's slot, or the empty one it would take
    void insert(Slot slot);
    void grow();
    void make_room();

    JsonValue::object_t::Container& m_members; // in order, indexed by place
    std::vector<Slot> m_slots; // open addressing, at most half full; empty while scanning
};

}
