#pragma once
// Music and sound effects by alias: bgm1..bgm8 for music, snd1..snd10 for
// effects, each bound to one file of the "Sound" folder.
#include <functional>
#include <string>

namespace Sound {

// The open command of an alias: the file by its absolute path in quotes,
// written so that any folder name reads back exactly (see MciQuoted).
std::string OpenCommand(const std::string& alias, const std::string& file);
void Open(const std::string& alias, const std::string& file);
void Play(const std::string& alias);
void Close(const std::string& alias);
// Sends "status <alias> mode" with the shared reply buffer MciReturn.
void Status(const std::string& alias);
// Whether the reply in MciReturn says stopped: its first seven characters,
// lower-cased, spell "stopped".
bool ReplySaysStopped();

// The music loop rule, run on each tick of the timer that owns a music
// alias: send the open (the field and the credits do, every tick), ask the
// status, and play from the start when it has stopped.
void KeepPlaying(const std::string& alias, const std::string& file, bool sendOpen);

// Tests: sees every command the game sends, in order.
void SetCommandObserver(std::function<void(const std::string&)> observer);

// The file bound to an alias ("bgm1" -> "Round1.mid").
std::string FileOf(const std::string& alias);

// Close lists of the three ways the program ends: "終了" closes bgm1..bgm8
// then snd1..snd10; game over and the ending close bgm1..bgm7 then
// snd1..snd10.
void CloseAllOnQuit();
void CloseAllOnGameOverOrEnding();
// Leaving a battle by escape or after a victory.
void CloseBattleMusic();

}  // namespace Sound

namespace CharAct {
// Switches from the field music to the battle sounds, before a battle shows.
void OpenBattleSounds();
}  // namespace CharAct
