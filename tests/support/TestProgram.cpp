/*
 * Drives the program's form as a user would and supplies tests with repeatable input: pictures,
 * random generators, a temporary folder and runs of the batch program.
 */
#include "support/TestProgram.h"

#include <dirent.h>
#include <sys/wait.h>
#include <stdlib.h>

#include <cstdio>
#include <stdexcept>

void ChooseType(TMainForm& form, const BackgroundType& type) {
  form.ComboBoxKat.UserSetText(CategoryName(type.category));
  // Create and Modify types have separate lists; for another category only the category is set.
  if (type.category == TypeCategory::Create) form.ComboBoxM1.UserSetText(type.name);
  if (type.category == TypeCategory::Modify) form.ComboBoxM2.UserSetText(type.name);
}

TMDIChild& TestProgram::Open(const Picture& picture) {
  TMDIChild& document = form.CreateDocument("BG14:05:09");
  document.Image1.picture = picture;
  document.MakeWorkingCopy();
  return document;
}

Picture Noise(int32_t w, int32_t h, uint32_t seed) {
  Picture p(w, h);
  for (uint8_t& b : p.Bytes()) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator modulo 2^32 repeat after
    // short periods.
    b = static_cast<uint8_t>(seed >> 24);
  }
  return p;
}

TZufall Seeded(Real v1, Real v2, Real v3) {
  TZufall random;
  random.Reseed(23.141592653589793, v1, v2, v3);
  return random;
}

// Works on a copy, so the caller's generator does not advance. With 0 draws after Seeded() the
// result is v1.
Real ValueAfter(TZufall random, int draws) {
  for (int i = 0; i < draws; ++i) random.NextReal();
  return random.NextReal();
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmora-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so the pattern becomes the folder's real
  // name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing a filesystem error out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

int ThreadsOfProcess() {
  int n = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* e = readdir(tasks)) n += e->d_name[0] != '.';
    closedir(tasks);
  }
  return n;
}

std::pair<std::string, int> RunBatch(const std::string& arguments) {
  const std::string command = std::string(VELMORA_BATCH) + " " + arguments + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"", -1};
  char buffer[4096];
  // Reads to the end of the output before pclose waits, so the child cannot block on a full pipe.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  return {out, WEXITSTATUS(status)};
}
