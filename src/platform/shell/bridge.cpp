#include "platform/shell/bridge.h"

#include "records/json_writer.h"

namespace kavrion::shell::bridge {

std::string rejection_message(std::string_view text)
{
    records::JsonWriter writer;
    writer.string(text);
    return writer.take();
}

}
