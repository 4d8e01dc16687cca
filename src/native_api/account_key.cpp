#include "native_api/account_key.h"

#include "native_api/api_state.h"

namespace kavrion::native_api {

Result<std::string> account_key_from_reply(records::JsonValue const& data)
{
    // The parser keeps a number written with a sign, a fraction or an exponent, or beyond 64 bits,
    // apart from the unsigned whole numbers.
    if (data.is_object()) {
        auto const user = data.find("user");
        if (user != data.end() && user->is_object()) {
            auto const id = user->find("id");
            if (id != user->end() && id->is_number_unsigned() && id->get<std::uint64_t>() != 0)
                return std::string(account_key_prefix) + std::to_string(id->get<std::uint64_t>());
        }
    }
    return native_error_from_text(no_account_text);
}

}
