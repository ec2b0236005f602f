/*
 * Shows the generator form's model as a fixed-size dialog: the binder creates the widgets and
 * passes their events to the main form, and closing goes through the model's visibility.
 */
#include "qt/RandomDialog.h"

#include <QCloseEvent>
#include <QLabel>

#include "app/MainForm.h"
#include "random/RndIForm.h"

RandomDialog::RandomDialog(TRndIForm& model, TMainForm& main, QWidget* parent)
    : QDialog(parent), model_(model), binder_([&main, &model](std::vector<std::string> command, const std::function<void()>& handler) {
        // Only "Initialisieren" bears on pictures: it is the batch command "seed" with
        // the four texts.
        if (command == std::vector<std::string>{"click", model.Button2.Name()})
          main.UserAction({"seed", model.Edit1.Text(), model.Edit2.Text(), model.Edit3.Text(), model.Edit4.Text()},
                          handler);
        else
          main.UserEvent(handler);
      }) {
  const Bounds& place = model.Form.Place();
  setFixedSize(place.width, place.height);
  // Marked before the children are created; this constructor places the status bar itself.
  binder_.SetManaged(model.StatusBar);
  binder_.Adopt(model.Form, this);
  binder_.CreateChildren(model.Form);
  // The status line along the bottom edge.
  auto* status = static_cast<QLabel*>(binder_.WidgetOf(model.StatusBar));
  status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  status->setGeometry(0, place.height - 19, place.width, 19);
}

// The close is refused and the form hidden through its model, so that the model learns of it.
void RandomDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  model_.Form.SetVisible(false);
}

// Escape takes the same path; QDialog's own reject is not called.
void RandomDialog::reject() { model_.Form.SetVisible(false); }
