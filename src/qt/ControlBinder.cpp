/*
 * Builds Qt widgets for model controls and carries changes both ways. Make picks the widget and
 * connects its signals, so that input reaches the control's setters through userAction_. Attach
 * records the pair, hooks the control's OnViewUpdate and runs the first Sync, which copies the
 * control's state into the widget. The widget's signals stay blocked during Sync, or the copying
 * could count as new input. The handlers hold the binder's address, so it must outlive the input
 * of its widgets, and the controls must outlive the binder.
 */
#include "qt/ControlBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextEdit>

#include "app/HelpForm.h"
#include "document/ImageControl.h"
#include "platform/Controls.h"
#include "platform/NumberText.h"
#include "qt/PictureView.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Looks at position 0 only, so "SubPanel1" does not match "Panel" and needs a test of its own.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

QString JoinedLines(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << Q(line);
  return list.join('\n');
}

}  // namespace

ControlBinder::ControlBinder(UserAction userAction) : userAction_(std::move(userAction)) {}

ControlBinder::~ControlBinder() {
  // The hooks capture this binder; left in place, the next change of a control would call into a
  // destroyed object.
  for (auto it = widgets_.begin(); it != widgets_.end(); ++it) const_cast<Control*>(it.key())->OnViewUpdate = nullptr;
}

void ControlBinder::Adopt(Control& control, QWidget* widget) { Attach(control, widget); }

QWidget* ControlBinder::Create(Control& control, QWidget* parent) {
  QWidget* widget = Make(control, parent);
  if (!widget) return nullptr;
  Attach(control, widget);
  CreateChildren(control);
  return widget;
}

void ControlBinder::CreateChildren(Control& control) {
  QWidget* parent = WidgetOf(control);
  // Children that already have a widget, adopted or made earlier, are passed over together with
  // their own children, so a repeated call makes no second widget for them.
  for (Control* child : control.Children())
    if (!WidgetOf(*child)) Create(*child, parent);
}

void ControlBinder::Attach(Control& control, QWidget* widget) {
  widgets_.insert(&control, widget);
  controls_.insert(widget, &control);
  control.OnViewUpdate = [this](Control& c) { Sync(c); };
  // Sync finds the widget through widgets_, so the pair must be recorded first. Docking, managing
  // and extra syncs set before this point take part in this first update; set later, they wait for
  // the next one.
  Sync(control);
}

QWidget* ControlBinder::WidgetByName(const std::string& name) const {
  for (auto it = widgets_.begin(); it != widgets_.end(); ++it)
    if (it.key()->Name() == name) return it.value();
  return nullptr;
}

Control* ControlBinder::ControlAt(QWidget* widget) const {
  // The line edit inside an editable list is not recorded itself, so the walk upward ends at its
  // QComboBox, which is.
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (Control* c = controls_.value(w)) return c;
  return nullptr;
}

bool ControlBinder::ShowsToolTip(const Control& control) const {
  // Starts at the parent: a root's own hint becomes no tool tip unless one of its ancestors is a
  // root too.
  for (const Control* c = control.Parent(); c; c = c->Parent())
    if (toolTipRoots_.contains(c)) return true;
  return false;
}

QWidget* ControlBinder::Make(Control& control, QWidget* parent) {
  const std::string& name = control.Name();
  // The actions below capture by reference, so userAction_ has to run them before it returns and
  // must not keep them.
  auto user = [this](std::vector<std::string> command, const std::function<void()>& action) {
    userAction_(std::move(command), action);
  };
  if (auto* edit = dynamic_cast<Edit*>(&control)) {
    auto* w = new QLineEdit(parent);
    QObject::connect(w, &QLineEdit::textEdited, w, [edit, user](const QString& t) {
      user({"set", edit->Name(), t.toStdString()}, [&] { edit->SetText(t.toStdString()); });
    });
    return w;
  }
  if (auto* bar = dynamic_cast<ScrollBar*>(&control)) {
    auto* w = new QScrollBar(Qt::Horizontal, parent);
    w->setFocusPolicy(Qt::StrongFocus);  // Tab reaches it, the arrow keys move it
    w->setRange(ScrollBar::kMin, ScrollBar::kMax);
    w->setSingleStep(ScrollBar::kSmallChange);
    w->setPageStep(ScrollBar::kLargeChange);
    // Unlike textEdited above, valueChanged also fires when the program sets the value; only the
    // blocker in Sync keeps such changes from becoming user events.
    QObject::connect(w, &QScrollBar::valueChanged, w, [bar, user](int p) {
      user({"set", bar->Name(), IntText(p)}, [&] { bar->SetPosition(p); });
    });
    return w;
  }
  if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
    auto* w = new QRadioButton(parent);
    w->setAutoExclusive(false);  // the model unchecks the siblings
    QObject::connect(w, &QRadioButton::clicked, w, [this, radio, user] {
      user({"check", radio->Name()}, [&] { radio->Click(); });
      // With auto-exclusion off, Qt has already toggled the button, so a click on a checked one
      // leaves it unchecked on the screen until this restores the model's state.
      Sync(*radio);  // clicking a checked one changes nothing in the model
    });
    return w;
  }
  if (auto* box = dynamic_cast<CheckBox*>(&control)) {
    auto* w = new QCheckBox(parent);
    QObject::connect(w, &QCheckBox::clicked, w, [this, box, user] {
      user({"click", box->Name()}, [&] { box->Click(); });
      Sync(*box);
    });
    return w;
  }
  if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    auto* w = new QComboBox(parent);
    w->setEditable(true);
    w->setInsertPolicy(QComboBox::NoInsert);
    w->setCompleter(nullptr);  // what the user types stays exactly as typed
    w->setMaxVisibleItems(24);
    // The list's handler runs when the user changes its text. Qt also reports the shown
    // name as picked again on Return and when the focus leaves the list; those change
    // nothing and must not run the handler (it would reset the type's settings).
    auto changed = [combo, user](const QString& t) {
      const std::string text = t.toStdString();
      if (text != combo->Text()) user({"set", combo->Name(), text}, [&] { combo->UserSetText(text); });
    };
    QObject::connect(w, &QComboBox::textActivated, w, changed);
    QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w, changed);
    return w;
  }
  if (auto* button = dynamic_cast<Button*>(&control)) {
    auto* w = new QPushButton(parent);
    // No button is pressed by Return in an edit: in the dialogs Qt would otherwise press
    // the first one ("Abbrechen", "Aktueller Typ") and discard what was typed.
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, w, [button, user] {
      user({"click", button->Name()}, [&] { button->Click(); });
    });
    return w;
  }
  if (auto* image = dynamic_cast<ImageControl*>(&control)) {
    auto* w = new PictureView(parent);
    w->SetPicture(&image->picture);
    return w;
  }
  if (dynamic_cast<RichEdit*>(&control)) {
    auto* w = new QTextEdit(parent);
    w->setReadOnly(true);
    w->setAcceptRichText(false);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return w;
  }
  if (dynamic_cast<MenuItem*>(&control)) return nullptr;  // menus are built by the window
  if (StartsWith(name, "GroupBox")) return new QGroupBox(parent);
  if (StartsWith(name, "Panel") || StartsWith(name, "SubPanel")) {
    auto* w = new QFrame(parent);
    w->setFrameStyle(QFrame::Panel | QFrame::Raised);
    return w;
  }
  if (StartsWith(name, "Label") || StartsWith(name, "StatusBar")) {
    auto* w = new QLabel(parent);
    w->setTextFormat(Qt::PlainText);
    return w;
  }
  return new QWidget(parent);
}

void ControlBinder::Sync(Control& control) {
  QWidget* w = WidgetOf(control);
  if (!w) return;
  const QSignalBlocker block(w);
  const QString caption = Q(control.Caption());

  if (auto* edit = dynamic_cast<Edit*>(&control)) {
    auto* line = static_cast<QLineEdit*>(w);
    // Setting even an equal text would move the cursor to the end, and the user's own typing comes
    // back here through the model's update.
    if (line->text() != Q(edit->Text())) line->setText(Q(edit->Text()));
  } else if (auto* bar = dynamic_cast<ScrollBar*>(&control)) {
    static_cast<QScrollBar*>(w)->setValue(bar->Position());
  } else if (auto* radio = dynamic_cast<RadioButton*>(&control)) {
    auto* b = static_cast<QRadioButton*>(w);
    b->setText(caption);
    b->setChecked(radio->Checked());
  } else if (auto* box = dynamic_cast<CheckBox*>(&control)) {
    auto* b = static_cast<QCheckBox*>(w);
    b->setText(caption);
    b->setChecked(box->Checked());
  } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
    auto* c = static_cast<QComboBox*>(w);
    const QSignalBlocker blockEdit(c->lineEdit());
    QStringList items;
    for (const std::string& item : combo->Items()) items << Q(item);
    bool same = c->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) same = c->itemText(i) == items[i];
    // Refilled only when the entries differ, because clear() also empties the edit; the steps
    // below put the text back.
    if (!same) {
      c->clear();
      c->addItems(items);
    }
    // The list's current entry is the shown name where the list has it, so that the
    // opened list marks it and the arrow keys step from it.
    const QString text = Q(combo->Text());
    // With the entries "Ab" and "Abc", typing "Ab" makes entry 0 current and puts the cursor back
    // where it was. Typing on to "Abx" finds nothing (-1): the current entry stays as it is, and
    // the edit, which already shows "Abx", is left alone.
    const int index = c->findText(text);
    if (index >= 0 && index != c->currentIndex()) {
      const int cursor = c->lineEdit()->cursorPosition();  // the user may be typing
      c->setCurrentIndex(index);
      c->lineEdit()->setCursorPosition(cursor);
    }
    if (c->currentText() != text) c->setEditText(text);
  } else if (dynamic_cast<Button*>(&control)) {
    static_cast<QPushButton*>(w)->setText(caption);
  } else if (auto* text = dynamic_cast<RichEdit*>(&control)) {
    auto* t = static_cast<QTextEdit*>(w);
    const QString joined = JoinedLines(text->Lines());
    if (t->toPlainText() != joined) t->setPlainText(joined);
  } else if (dynamic_cast<ImageControl*>(&control)) {
    w->update();
  } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
    group->setTitle(caption);
  } else if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(caption);
  }

  // Runs before the returns below, so managed controls and windows get it too. For other controls,
  // the place, enabled state and visibility are set after it and override what it did to them.
  if (auto extra = extraSync_.value(&control)) extra();
  if (w->isWindow()) w->setWindowTitle(caption);
  if (managed_.contains(&control)) {
    w->setEnabled(control.Enabled());
    return;
  }
  if (w->isWindow()) {
    // Acts only when the visibility differs, so that an update of a window already open does not
    // raise it and take the focus again.
    if (control.Visible() && !w->isVisible()) {
      w->show();
      w->raise();
      w->activateWindow();
    } else if (!control.Visible() && w->isVisible()) {
      w->hide();
    }
    return;
  }

  const Bounds& b = control.Place();
  if (docked_.contains(&control)) {
    if (b.width > 0) w->setFixedWidth(b.width);
    if (b.height > 0) w->setFixedHeight(b.height);
  } else if (b.width > 0 && b.height > 0) {
    w->setGeometry(b.left, b.top, b.width, b.height);
  } else {
    // Sized by its content, as labels and buttons without a set size are.
    const QSize hint = w->sizeHint();
    // Only the missing side comes from the hint: width 0 and height 17 give the content's width
    // and a height of 17. The caption was set above, so the hint already measures the new text.
    w->setGeometry(b.left, b.top, b.width > 0 ? b.width : hint.width(), b.height > 0 ? b.height : hint.height());
  }
  w->setEnabled(control.Enabled());
  if (ShowsToolTip(control)) w->setToolTip(Q(control.EffectiveHint()));
  // Comes after the geometry, so that the widget first appears in its place. Widgets added to a
  // parent already on the screen stay hidden until they are shown explicitly.
  w->setVisible(control.Visible());
}
