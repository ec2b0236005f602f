#pragma once
// The test classes of the desktop program register themselves; one main runs them all.
#include <QObject>
#include <functional>
#include <memory>

bool RegisterTest(std::function<std::unique_ptr<QObject>()> make);
