// The multimedia command interpreter: one command a line, replies into
// buffers of several sizes, and sounds that end by themselves ("#end" ends
// the music, "#end N" the effect on channel N).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioManual.h"
#include "platform/Mci.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* audio = new platform::ManualAudioBackend;
  platform::MciUseBackend(*audio);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  static constexpr unsigned ReplySizes[] = {256, 0, 1, 7, 8};
  std::size_t line = 0;
  while (!input.empty()) {
    std::size_t end = input.find('\n');
    std::string_view command = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    if (command.starts_with("#end")) {
      if (command.size() > 5) {
        audio->EndChannel(std::atoi(std::string(command.substr(5)).c_str()));
      } else {
        audio->EndMusic();
      }
      continue;
    }
    unsigned length = ReplySizes[line++ % std::size(ReplySizes)];
    // A buffer of exactly the size given, so that any write past it is caught.
    std::vector<char> reply(length);
    platform::mciSendStringA(command, length ? reply.data() : nullptr, length, nullptr);
  }
  audio->ClearLog();
  return 0;
}
