#pragma once
// The test classes of the desktop program register themselves; one main runs them all.
// What several of them share.
#include <QObject>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Hosts.h"

bool RegisterTest(std::function<std::unique_ptr<QObject>()> make);

// Answers the file dialogs from a queue; an empty queue cancels.
class QueuedDialogs : public DialogHost {
 public:
  std::deque<std::string> paths;
  std::vector<FileDialogRequest> asked;
  std::optional<std::string> OpenFile(const FileDialogRequest& request) override { return Next(request); }
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override { return Next(request); }
  std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
  // The answers to the question before a close (none left: discard), and whom it asked about.
  std::deque<SaveQuestion> questions;
  std::vector<std::string> askedAbout;
  SaveQuestion AskSaveChanges(const std::string& name) override {
    askedAbout.push_back(name);
    if (questions.empty()) return SaveQuestion::Discard;
    const SaveQuestion answer = questions.front();
    questions.pop_front();
    return answer;
  }

 private:
  std::optional<std::string> Next(const FileDialogRequest& request) {
    asked.push_back(request);
    if (paths.empty()) return std::nullopt;
    std::string p = paths.front();
    paths.pop_front();
    return p;
  }
};
