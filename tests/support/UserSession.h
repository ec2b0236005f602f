#pragma once
// A session of the whole program, driven by the commands of the batch program, for
// tests that act as a user does: choose the type, set the controls, press OK.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ScriptRunner.h"

class UserSession : public ::testing::Test {
 protected:
  std::ostringstream out;
  ScriptRunner runner{out};
  TMainForm& form = runner.program().MainForm;
  // One command, e.g. Do("set EditG1M1 160") or Do("type \"Berge und Täler\"").
  void Do(const std::string& line) { runner.Run(SplitWords(line)); }
};
