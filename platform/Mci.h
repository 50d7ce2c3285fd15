#pragma once
// The multimedia command interpreter: the game plays all its music and sound
// effects by sending command strings that name aliases, as it always did.
//
//   open "<absolute path>" alias A   binds the file to A; ".mid"/".midi" is
//                                     music, ".wav" an effect. '\' or '/'.
//                                     Inside the quotes "" stands for one '"'
//                                     and \\ for one '\' that is part of a
//                                     name (see MciQuoted).
//   status A mode                     replies "playing" or "stopped"
//   play A [from 0]                   starts A from its beginning
//   close A                           stops A at once and releases it
//
// Words and aliases are case-insensitive. Music tracks share one player:
// playing one stops the music that sounded, which then reports "stopped".
// Every effect has a mixer channel of its own, so effects overlap and a
// replay restarts only itself. Commands run at once; sounds go on in the
// background.
//
// A file that cannot be loaded (missing, unreadable, or a MIDI file that
// could never play) fails its open, and every later open of the same file
// fails at once without reading the disk again, for as long as the backend
// stays in use: the game sends the open of its music on every tick.
//
// When no MIDI soundfont is installed, a music open still binds the alias
// (so the game's loop goes on as usual) but the track never sounds and
// always reports "stopped".
#include <string>
#include <string_view>

namespace platform {

class AudioBackend;

// Results of mciSendStringA. The game never looks at them; tests do.
enum MciError : unsigned {
  MciOk = 0,
  MciUnknownCommand = 1,   // the first word is no command we know
  MciBadSyntax = 2,        // the words after it do not fit the command
  MciAliasInUse = 3,       // open of an alias that is already open
  MciAliasNotOpen = 4,     // a command to an alias that is not open
  MciUnknownDevice = 5,    // a file whose extension we cannot play
  MciCannotLoad = 6,       // the file is missing, unreadable or broken
  MciCannotPlay = 7,       // the backend refused to start the sound
  MciReplyTooLong = 8,     // the reply and its '\0' do not fit the buffer
};

// A file name in double quotes for an open command, written so that the
// interpreter reads back exactly these bytes whatever they hold: a '"' is
// doubled, and so is a '\' (a single one reads as a folder separator). Any
// other byte, blank or not valid UTF-8, stands as it is, so a name without
// '"' or '\' is simply put in quotes.
std::string MciQuoted(std::string_view path);

// Runs one command; returns MciOk or an error. An error changes nothing,
// except that a refused music play has already stopped the music before. returnString/returnLength: the reply buffer (may be null/0).
// "status A mode" writes its reply and one '\0' at the start of the buffer;
// the bytes after the '\0' keep what they held. Other commands leave the
// buffer alone. callback is accepted and ignored.
unsigned mciSendStringA(std::string_view command, char* returnString,
                        unsigned returnLength, void* callback);

// Tests: closes every alias, then sends every later command to backend
// (not owned; it must outlive its use).
void MciUseBackend(AudioBackend& backend);

// Closes every alias and goes back to the SDL backend.
void MciReset();

}  // namespace platform
