#pragma once
// One real widget per model control, kept in step with it: every change of the model
// updates its widget (with the widget's signals blocked), and the user's input goes back
// into the model through the control's own setters, as one user event each.
#include <QHash>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class Control;
class QWidget;
class TMainForm;

class ControlBinder {
 public:
  // Runs one user event, given as the batch command that does the same
  // (TMainForm::UserAction).
  using UserAction = std::function<void(std::vector<std::string>, const std::function<void()>&)>;
  explicit ControlBinder(UserAction userAction);
  ~ControlBinder();
  ControlBinder(const ControlBinder&) = delete;
  ControlBinder& operator=(const ControlBinder&) = delete;

  // Makes `widget` the view of `control` without creating anything.
  void Adopt(Control& control, QWidget* widget);
  // Creates the widget of `control` (by its kind) inside `parent`, then its children's.
  QWidget* Create(Control& control, QWidget* parent);
  // Creates the widgets of the children of an adopted control.
  void CreateChildren(Control& control);
  // Controls docked by a layout: of their place only a set width or height is taken.
  void SetDocked(Control& control) { docked_.insert(&control, true); }
  // Controls whose place and visibility a container manages (pages, status fields).
  void SetManaged(Control& control) { managed_.insert(&control, true); }
  // Runs after every update of the control's widget, for what the binder cannot know.
  void AddSync(Control& control, std::function<void()> sync) { extraSync_.insert(&control, std::move(sync)); }
  // Shows the hints of these controls' descendants also as tool tips.
  void SetShowsToolTips(Control& control) { toolTipRoots_.insert(&control, true); }

  QWidget* WidgetOf(const Control& control) const { return widgets_.value(&control); }
  QWidget* WidgetByName(const std::string& name) const;
  // The control a widget shows, looking through the parents of inner widgets.
  Control* ControlAt(QWidget* widget) const;
  // Brings a widget up to date with its control.
  void Sync(Control& control);

 private:
  QWidget* Make(Control& control, QWidget* parent);
  void Attach(Control& control, QWidget* widget);
  bool ShowsToolTip(const Control& control) const;

  UserAction userAction_;
  QHash<const Control*, QPointer<QWidget>> widgets_;
  QHash<const QWidget*, Control*> controls_;
  QHash<const Control*, bool> docked_;
  QHash<const Control*, bool> toolTipRoots_;
  QHash<const Control*, bool> managed_;
  QHash<const Control*, std::function<void()>> extraSync_;
};
