/*
 * Tests the naming rules the scan and report share. classify_peripheral_name sorts a name into
 * receiver, generic or model. candidate_identification adds the headphone rules and the override.
 * candidate_score ranks candidates for merging. The key functions write container, node and audio
 * keys in fixed text forms.
 */
#include "equipment_detection/peripheral_names.h"
#include "platform/devices/fake/fixture_devices.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::equipment_detection;

namespace {

// manufacturer is passed with the name because a maker's letters count as generic when they are
// removed from the name.
struct NameCase {
    char const* name;
    std::optional<std::string> manufacturer;
    std::string_view identification;
};

// Every candidate gets key node:1. The source defaults to pnp_source, and the maker and override
// default to none.
PeripheralCandidate candidate(PeripheralKind kind, std::string name, std::optional<std::string> manufacturer = {},
    std::string_view source = pnp_source, std::optional<std::string> override = {})
{
    return { "node:1", std::move(name), std::move(manufacturer), std::string(source), std::move(override), kind };
}

}

TEST(PeripheralNames, ClassifiesNamesAsReceiverGenericOrModel)
{
    // Receiver words in any case, including Chinese, make a receiver. Otherwise generic words and
    // the maker are removed, and the name is a model only if letters remain. For example, removing
    // ACME and Mouse from the name leaves nothing, which gives generic. A maker such as "Acme
    // Inc." that is not inside the name removes nothing. A maker of dots has no letters to remove.
    NameCase const cases[] = {
        { "Acme USB Receiver", std::nullopt, receiver_identification },
        { "Acme Unifying Hub", std::nullopt, receiver_identification },
        { "ACME DONGLE", std::nullopt, receiver_identification },
        { "Acme Bolt USB", std::nullopt, receiver_identification },
        { "2.4G 无线接收器", std::nullopt, receiver_identification },
        { "HID Keyboard Device", std::nullopt, generic_identification },
        { "USB Keyboard 104", std::nullopt, generic_identification },
        { "HID-compliant mouse", std::nullopt, generic_identification },
        { "USB Composite Device", std::nullopt, generic_identification },
        { "Wireless Gaming Mouse X502", std::nullopt, model_identification },
        { "Acme", std::string("Acme Inc."), model_identification },
        { "Acme", std::string("Acme"), generic_identification },
        { "Acme Mouse", std::string("ACME"), generic_identification },
        { "Acme Mouse", std::string("..."), model_identification },
        { "有线游戏键盘", std::nullopt, generic_identification },
        { "罗技有线鼠标", std::nullopt, model_identification },
        // "keyboard" goes first and leaves the "s" of "keyboards" behind.
        { "Keyboards", std::nullopt, model_identification },
        // One pass per word: what the removal joins stays.
        { "DevDeviceIce", std::nullopt, model_identification },
        { "HID device USB", std::nullopt, generic_identification },
        { "PS/2 Compatible Mouse", std::nullopt, generic_identification },
        { "Remote Desktop Mouse", std::nullopt, model_identification },
        // Digits of any script are no letters.
        { "① 2.4GHz", std::nullopt, generic_identification },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classify_peripheral_name(c.name, c.manufacturer), c.identification);
    }
}

TEST(PeripheralNames, HeadphonesAreNeverReceiversAndChipNamesAreGeneric)
{
    struct Case {
        char const* name;
        PeripheralCandidate candidate;
        std::string_view identification;
    };
    // A headphone is never a receiver, so a receiver word makes it generic instead. Audio chip,
    // adapter and sound-card words also make it generic. An override of generic wins over both the
    // model and receiver readings, for mice too.
    Case const cases[] = {
        { "Realtek(R) Audio", candidate(PeripheralKind::Headphones, "Realtek(R) Audio"), generic_identification },
        { "Acme Nova 7", candidate(PeripheralKind::Headphones, "Acme Nova 7"), model_identification },
        { "receiver headphones", candidate(PeripheralKind::Headphones, "Acme Receiver"), generic_identification },
        { "USB audio device", candidate(PeripheralKind::Headphones, "Acme USB Audio Device"), generic_identification },
        { "DAC in the name", candidate(PeripheralKind::Headphones, "Acme DAC Pro"), generic_identification },
        { "NVIDIA output", candidate(PeripheralKind::Headphones, "NVIDIA High Definition Audio"),
            generic_identification },
        { "Chinese sound card", candidate(PeripheralKind::Headphones, "外置声卡 X1"), generic_identification },
        { "receiver mouse", candidate(PeripheralKind::Mouse, "Acme Receiver"), receiver_identification },
        { "override wins", candidate(PeripheralKind::Headphones, "Acme Nova 7", {}, audio_source, "generic"),
            generic_identification },
        { "override on a mouse", candidate(PeripheralKind::Mouse, "Acme Receiver", {}, pnp_source, "generic"),
            generic_identification },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(candidate_identification(c.candidate), c.identification);
    }
}

TEST(PeripheralNames, ScoresModelThenHidThenMaker)
{
    struct Case {
        char const* name;
        PeripheralCandidate candidate;
        int score;
    };
    // The scores show the weights: a model name adds 4, the hid source adds 2 and a maker adds 1.
    // A model from hid with a maker therefore scores 4+2+1=7. The overridden headphone counts as
    // generic, and audio adds nothing, so its maker gives it only 1.
    Case const cases[] = {
        { "generic pnp", candidate(PeripheralKind::Mouse, "HID-compliant mouse"), 0 },
        { "generic pnp with maker", candidate(PeripheralKind::Mouse, "USB Mouse", "PixArt"), 1 },
        { "generic hid", candidate(PeripheralKind::Mouse, "USB Mouse", {}, hid_source), 2 },
        { "model pnp", candidate(PeripheralKind::Mouse, "Glide Pro"), 4 },
        { "model hid with maker", candidate(PeripheralKind::Mouse, "Glide Pro", "Acme", hid_source), 7 },
        { "overridden audio with maker",
            candidate(PeripheralKind::Headphones, "Acme Nova 7", "Acme", audio_source, "generic"), 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(candidate_score(c.candidate), c.score);
    }
}

TEST(PeripheralNames, WritesTheThreeKeyForms)
{
    // The first three GUID fields are written byte-reversed. For example, 00112233 becomes 33, 22,
    // 11, 00 and 4455 becomes 55, 44. The last eight bytes keep their order, all in lowercase hex.
    EXPECT_EQ(container_key(devices::container_id_from_guid("{00112233-4455-6677-8899-AABBCCDDEEFF}")),
        "container:[33, 22, 11, 00, 55, 44, 77, 66, 88, 99, aa, bb, cc, dd, ee, ff]");
    EXPECT_EQ(node_key(4294967295u), "node:4294967295");
    // audio_key lowercases the name and drops spaces and punctuation but keeps non-Latin letters.
    EXPECT_EQ(audio_key("Acme Nova 7 (USB)"), "audio:acmenova7usb");
    EXPECT_EQ(audio_key("耳机输出"), "audio:耳机输出");
    EXPECT_EQ(peripheral_kind_name(PeripheralKind::Headphones), "headphones");
}
