/*
 * Checks that parse_training_query_reply keeps only well-formed, in-range values from the page
 * script's reply; each result is compared as serialized JSON.
 */
#include "training_preferences/training_reply.h"

#include <gtest/gtest.h>

using namespace kavrion::training_preferences;

namespace {

TEST(TrainingReply, ReadsOnlyWhatTheRangesAllow)
{
    struct Case {
        char const* name;
        std::string reply;
        char const* json;
    };
    // The bound rows show inclusive ranges: 100 to 3200 for dpi and 0.001 to 10 for sensitivity. A
    // three-element array is read like the object. One value out of range turns just that field
    // null. A saved reply with no usable value gives unavailable, as do any state but saved, an
    // extra member, a dpi given as text, or an oversize reply. The limit is 1024 bytes inclusive:
    // the object is 46 bytes, so 978 spaces make exactly 1024 and pass, while 1000 make 1046 and
    // fail. Missing and blocked get their own reason texts; the other unavailable rows share one.
    Case const cases[] = {
        { "both", R"({"dpi":800,"sensitivity":0.45,"state":"saved"})",
            R"({"dpi":800.0,"sensitivity":0.45,"source":"saved-training","reason":null})" },
        { "dpi out of range", R"({"dpi":50,"sensitivity":0.45,"state":"saved"})",
            R"({"dpi":null,"sensitivity":0.45,"source":"saved-training","reason":null})" },
        { "the bounds", R"({"dpi":3200,"sensitivity":0.001,"state":"saved"})",
            R"({"dpi":3200.0,"sensitivity":0.001,"source":"saved-training","reason":null})" },
        { "the other bounds", R"([100,10,"saved"])",
            R"({"dpi":100.0,"sensitivity":10.0,"source":"saved-training","reason":null})" },
        { "saved without a value", R"({"dpi":50,"sensitivity":20,"state":"saved"})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"尚无可用的已保存训练参数，可手动填写"})" },
        { "nulls", R"({"dpi":null,"sensitivity":null,"state":"saved"})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"尚无可用的已保存训练参数，可手动填写"})" },
        { "missing", R"({"dpi":null,"sensitivity":null,"state":"missing"})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"还没有保存过训练参数，可手动填写"})" },
        { "blocked", R"({"dpi":800,"sensitivity":null,"state":"blocked"})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"训练场或登录状态已变化，请重新读取"})" },
        { "invalid", R"({"dpi":800,"sensitivity":null,"state":"invalid"})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"尚无可用的已保存训练参数，可手动填写"})" },
        { "another state", R"({"state":"fine"})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"尚无可用的已保存训练参数，可手动填写"})" },
        { "an extra member", R"({"dpi":800,"sensitivity":0.45,"state":"saved","x":1})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"尚无可用的已保存训练参数，可手动填写"})" },
        { "dpi as text", R"({"dpi":"800","sensitivity":0.45,"state":"saved"})",
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"尚无可用的已保存训练参数，可手动填写"})" },
        { "over 1024 bytes", R"({"dpi":800,"sensitivity":0.45,"state":"saved"})" + std::string(1000, ' '),
            R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":"尚无可用的已保存训练参数，可手动填写"})" },
        { "1024 bytes", R"({"dpi":800,"sensitivity":0.45,"state":"saved"})" + std::string(978, ' '),
            R"({"dpi":800.0,"sensitivity":0.45,"source":"saved-training","reason":null})" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(serialize_training_preferences(parse_training_query_reply(c.reply)), c.json);
    }
}

}
