// A message from another copy of the program: anything parsed must be a
// well-formed command that encodes back to the same line.
#include "FuzzCheck.h"

#include "platform/InstanceChannel.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray line(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<InstanceCommand> command = ParseInstanceCommand(line);
    if (!command)
        return 0;
    FUZZ_CHECK(line.size() < kMaxInstanceMessage);
    FUZZ_CHECK(command->kind != InstanceCommand::Kind::Load || command->path.startsWith(u'/'));
    const QByteArray encoded = EncodeInstanceCommand(*command);
    FUZZ_CHECK(encoded.endsWith('\n'));
    FUZZ_CHECK(encoded.chopped(1) == line);
    FUZZ_CHECK(ParseInstanceCommand(encoded.chopped(1)) == command);
    return 0;
}
