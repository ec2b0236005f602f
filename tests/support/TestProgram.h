#pragma once
// The whole program without windows for tests: dialogs answered from a queue (a dialog
// without a queued answer is cancelled), a frame that records what it was asked to do,
// and a fixed time of day, so that document captions read "BG14:05:09".
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/ScriptRunner.h"
#include "platform/Clock.h"

class RecordingFrame : public FrameHost {
 public:
  std::vector<std::string> focused;  // control names, in order
  int created = 0, closed = 0;
  void FocusControl(const std::string& name) override { focused.push_back(name); }
  void DocumentCreated(TMDIChild&) override { ++created; }
  void DocumentClosed(TMDIChild&) override { ++closed; }
};

struct FixedClock {
  explicit FixedClock(std::string time = "14:05:09") {
    SetClockSource([time] { return time; });
  }
  ~FixedClock() { SetClockSource({}); }
};

struct TestProgram {
  FixedClock clock;
  ScriptedDialogs dialogs;
  RecordingFrame frame;
  Program program{dialogs, frame};
  TMainForm& form = program.MainForm;
  TRndIForm& rnd = program.RndIForm;
};
