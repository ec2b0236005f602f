#pragma once
// SHA-256 digests, written as 64 lower-case hexadecimal digits: how a recipe names the
// exact input file it was made from.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

class Sha256 {
 public:
  Sha256();
  void Add(std::span<const uint8_t> bytes);
  // The digest of everything added; the object is spent afterwards.
  std::string Hex();

 private:
  void Block(const uint8_t* block);
  uint32_t state_[8];
  uint8_t pending_[64];
  std::size_t pendingBytes_ = 0;
  uint64_t totalBytes_ = 0;
};

std::string Sha256Hex(std::span<const uint8_t> bytes);
// The digest of a file's bytes, read a stretch at a time; nullopt when it cannot be read.
std::optional<std::string> FileSha256(const std::string& path);
