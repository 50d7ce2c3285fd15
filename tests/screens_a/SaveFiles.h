/*
 * Writes raw bytes or a packed GameState into a test's temporary folder and reads files back, so a
 * test can plant a saved game and compare a written file with the record a state packs to.
 * WriteSave and Packed both go through PackGameState, so their bytes match for the same state.
 */
#pragma once
// Saved-game files in a test's program folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "core/GameState.h"

inline std::string PathIn(const QTemporaryDir& dir, const std::string& name) {
  return dir.filePath(QString::fromStdString(name)).toStdString();
}

inline void WriteBytes(const QTemporaryDir& dir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
  QFile f(QString::fromStdString(PathIn(dir, name)));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

inline void WriteSave(const QTemporaryDir& dir, const std::string& name, const GameState& g) {
  SaveRecord r = PackGameState(g);
  WriteBytes(dir, name, {r.begin(), r.end()});
}

// A file that cannot be opened reads as no bytes, just as an empty file does.
inline std::vector<std::uint8_t> ReadBytes(const QTemporaryDir& dir, const std::string& name) {
  QFile f(QString::fromStdString(PathIn(dir, name)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray a = f.readAll();
  return {a.begin(), a.end()};
}

inline std::vector<std::uint8_t> Packed(const GameState& g) {
  SaveRecord r = PackGameState(g);
  return {r.begin(), r.end()};
}
