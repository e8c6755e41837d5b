// Task Properties: the fixed controls, the settings part built from the form at its pixel
// positions, and the buttons' actions.
#include "agent/ui/task_properties_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "agent/config/form_values.h"
#include "agent/engine/live_update.h"
#include "agent/engine/plugin_about.h"
#include "agent/ui/install_to_user_dialog.h"
#include "agent/ui/text_codec.h"

using form_syntax::Keyword;

namespace {

// The window's sizes count its title bar and borders, as a window rectangle does; its
// client area is smaller by this much in height.
constexpr int kTitleAndBorders = 30;
// The window's height as its template makes it: the least it has.
constexpr int kTemplateHeight = 362;
// The settings part: the first group's top, the narrowest field, the margins around it.
constexpr int kFirstGroupTop = 23;
// The narrowest settings width: w_ starts here and only grows with wider field parameters.
constexpr int kNarrowestField = 150;
// Each control row is 20 pixels high. Options and list rows step down by this much.
constexpr int kRowHeight = 20;
constexpr int kFontPixels = 11;
// Added below a group's last row, so the next group starts 30 pixels lower.
constexpr int kGroupGap = 30;
// The left edge of every settings control. Captions stand at kCaptionX, to their left.
constexpr int kControlX = 400;
constexpr int kCaptionX = 250;
constexpr int kOptionWidth = 160;
// The FILE browse button's width. Its left edge is this much short of kControlX plus the field
// parameter.
constexpr int kFileButtonWidth = 20;
// Identifiers of the controls made at run time.
constexpr int kRowIdBase = 4000;
constexpr int kLiveUpdateId = 5000;
// The UPDATE group's fields are named from 5001, apart from the row numbering, although they still
// use up rows.
constexpr int kUpdateFieldIdBase = 5001;
// The longest task name and target.
constexpr int kMaxLine = static_cast<int>(form_syntax::kMaxLineLength);

QString id_name(int id) {
  return QStringLiteral("id%1").arg(id);
}

QString text_of(const std::string& stored) {
  return from_agent_text(stored);
}

std::string stored(const QString& text) {
  return to_agent_text(text);
}

// An id of 0 leaves the button unnamed; the caller then names it itself.
QPushButton* button(QWidget* parent, const char* text, int id, int x, int y, int width,
                    int height = 24) {
  auto* made = new QPushButton(QString::fromLatin1(text), parent);
  made->setGeometry(x, y, width, height);
  if (id) made->setObjectName(id_name(id));
  // Enter in a field presses no button.
  made->setAutoDefault(false);
  return made;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int width, int height = 16) {
  auto* made = new QLabel(text, parent);
  made->setGeometry(x, y, width, height);
  return made;
}

}  // namespace

// The fixed controls must exist before size_window(), which finds OK and Cancel by name to move
// them. If the task cannot be loaded, no group is built and the window keeps its template size;
// save() then refuses.
TaskPropertiesDialog::TaskPropertiesDialog(Agent& agent, int position, QWidget* parent)
    : QDialog(parent), agent_(agent), position_(position) {
  setObjectName(QStringLiteral("TaskPropertiesDialog"));
  setWindowTitle(QStringLiteral("Task Properties"));
  // A title, but no system menu and no close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The controls' pixel places are made for a small dialog font of 11 pixels.
  QFont small = font();
  small.setPixelSize(kFontPixels);
  setFont(small);
  build_fixed_controls();

  y_ = kFirstGroupTop;
  w_ = kNarrowestField;
  loaded_ = load_task(position, task_);
  if (loaded_) {
    // An empty stored target leaves the field as it was.
    if (!task_.target.empty()) target_field_->setText(text_of(task_.target));
    name_field_->setText(text_of(task_.form.name));
    for (size_t i = 0; i < task_.form.groups.size(); ++i) build_group(i);
  }
  size_window();
}

void TaskPropertiesDialog::build_fixed_controls() {
  // The caption is longer than the column is wide: it takes two lines.
  label(this, QStringLiteral("Task Name (as it will appear in the task list):"), 10, 2, 215, 28)
      ->setWordWrap(true);
  name_field_ = new QLineEdit(this);
  name_field_->setGeometry(10, 30, 215, 22);
  name_field_->setObjectName(id_name(1009));
  name_field_->setMaxLength(kMaxLine);
  label(this, QStringLiteral("Target (Palm User or Folder)"), 10, 58, 215);
  target_field_ = new QLineEdit(this);
  target_field_->setGeometry(10, 75, 215, 22);
  target_field_->setObjectName(id_name(1010));
  target_field_->setMaxLength(kMaxLine);
  connect(button(this, "Install to &User...", 1008, 10, 106, 104), &QPushButton::clicked, this,
          &TaskPropertiesDialog::choose_user);
  connect(button(this, "Copy to &Folder...", 1011, 121, 106, 104), &QPushButton::clicked, this,
          &TaskPropertiesDialog::choose_folder);
  connect(button(this, "&About Plug-In", 1014, 10, 142, 104), &QPushButton::clicked, this,
          &TaskPropertiesDialog::show_about);
  // OK and Cancel are made at y 0. size_window() moves them to the bottom once the height is
  // known.
  connect(button(this, "&Ok", 1012, 10, 0, 104), &QPushButton::clicked, this,
          &TaskPropertiesDialog::save);
  connect(button(this, "&Cancel", 1013, 122, 0, 104), &QPushButton::clicked, this,
          [this] { done(QDialog::Rejected); });
}

// The caption is centred between the group's top and its last row, plus 5. For example, rows at 53
// and 133 give (53 + 133 + 5) / 2 = 95. It must run before the group gap is added to y_.
void TaskPropertiesDialog::place_caption(const FormGroup& group, int top) {
  QLabel* caption = label(this, text_of(group.caption), kCaptionX, (top + y_ + 5) / 2, 150, 20);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// On entry y_ is the top of the group's first row; each case leaves it at the top of the group's
// last row. Each control adds a closure to take_values_ that save() later runs against the form,
// addressing the group by `index`.
void TaskPropertiesDialog::build_group(size_t index) {
  const FormGroup& group = task_.form.groups[index];
  const form_syntax::Definition& definition = group.definition;
  const int top = y_;
  // Gives the current row's id and moves on to the next row.
  auto next_id = [this] { return kRowIdBase + row_++; };
  auto one_line_field = [&](int width) {
    auto* field = new QLineEdit(text_of(group.value), this);
    field->setGeometry(kControlX, y_, width, kRowHeight);
    if (definition.max_length() > 0) field->setMaxLength(definition.max_length());
    take_values_.push_back(
        [field, index](TaskForm& form) { form.groups[index].value = stored(field->text()); });
    return field;
  };

  switch (group.keyword()) {
    case Keyword::kUpdate: {
      // The plug-in's update fields stand on the left, at their fixed places.
      for (size_t i = 0; i < group.texts.size(); ++i) {
        // Update fields stand 40 pixels apart from y 185, each with its label 16 pixels above. The
        // early return below means this group moves neither y_ nor w_ and has no caption or gap.
        const int field_y = 185 + 40 * static_cast<int>(i);
        label(this,
              QString::fromLatin1(update_field_label(i).data(),
                                  static_cast<int>(update_field_label(i).size())),
              10, field_y - 16, 150);
        auto* field = new QLineEdit(text_of(group.texts[i]), this);
        field->setGeometry(10, field_y, 215, 22);
        field->setObjectName(id_name(kUpdateFieldIdBase + static_cast<int>(i)));
        update_fields_.push_back(field);
        take_values_.push_back([field, index, i](TaskForm& form) {
          form.groups[index].texts[i] = stored(field->text());
        });
        ++row_;
      }
      connect(button(this, "Live Update", kLiveUpdateId, 125, 142, 100), &QPushButton::clicked,
              this, &TaskPropertiesDialog::run_live_update);
      return;
    }
    case Keyword::kNumber: {
      QLineEdit* field = one_line_field(definition.field_width());
      // Accepts digits only, including an empty field.
      field->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
      ++row_;
      break;
    }
    case Keyword::kText:
      one_line_field(definition.field_width());
      ++row_;
      break;
    case Keyword::kFile: {
      QLineEdit* field = one_line_field(definition.field_width());
      ++row_;
      QPushButton* browse =
          button(this, "...", 0, kControlX - kFileButtonWidth + definition.parameter(1), y_,
                 kFileButtonWidth, kRowHeight);
      browse->setObjectName(id_name(next_id()));
      connect(browse, &QPushButton::clicked, this, [this, field] { choose_file(field); });
      break;
    }
    case Keyword::kTextArea: {
      auto* area = new QPlainTextEdit(this);
      area->setGeometry(kControlX, y_, definition.field_width(), definition.field_height());
      area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      area->setLineWrapMode(QPlainTextEdit::NoWrap);
      QStringList lines;
      for (const std::string& line : group.texts) lines << text_of(line);
      area->setPlainText(lines.join(QLatin1Char('\n')));
      // After each change, any text past `limit` characters is cut off. For example, pasting 1010
      // characters with a limit of 1000 removes the last 10. The cut fires textChanged again,
      // which then returns at once.
      if (const int limit = definition.max_length(); limit > 0) {
        connect(area, &QPlainTextEdit::textChanged, area, [area, limit] {
          if (area->toPlainText().size() <= limit) return;
          QTextCursor cursor = area->textCursor();
          cursor.movePosition(QTextCursor::End);
          cursor.setPosition(limit, QTextCursor::KeepAnchor);
          cursor.removeSelectedText();
        });
      }
      take_values_.push_back([area, index](TaskForm& form) {
        std::vector<std::string>& texts = form.groups[index].texts;
        texts.clear();
        const QString text = area->toPlainText();
        // An empty area saves no lines at all rather than one empty line.
        if (text.isEmpty()) return;
        for (const QString& line : text.split(QLatin1Char('\n'))) texts.push_back(stored(line));
      });
      ++row_;
      // The area's own height replaces one row. For example, a height of 60 moves y_ down 40, and
      // the gap then puts the next group 70 below the area's top.
      y_ += definition.field_height() - kRowHeight;
      break;
    }
    case Keyword::kCheckBox:
    case Keyword::kRadio: {
      // A group with no options still gets its caption and gap.
      if (group.texts.empty()) break;  // no control: only the caption
      const bool radio = group.keyword() == Keyword::kRadio;
      auto* buttons = radio ? new QButtonGroup(this) : nullptr;
      std::vector<QAbstractButton*> made;
      for (size_t j = 0; j < group.texts.size(); ++j) {
        // Every option after the first is one row lower. Five boxes from 53 put the last at 133.
        if (j > 0) y_ += kRowHeight;
        QAbstractButton* option =
            radio ? static_cast<QAbstractButton*>(new QRadioButton(this)) : new QCheckBox(this);
        option->setText(text_of(group.texts[j]));
        option->setGeometry(kControlX, y_, kOptionWidth, kRowHeight);
        const int id = next_id();
        if (radio) {
          buttons->addButton(option);
          // Only the option whose index equals `selected` starts checked. Radio buttons get no
          // object name.
          option->setChecked(static_cast<int>(j) == group.selected);
        } else {
          option->setObjectName(id_name(id));
          option->setChecked(group.checked[j]);
        }
        made.push_back(option);
      }
      // For radios, the first checked option becomes `selected`, or -1 if none is checked. For
      // check boxes, each box's state is written to checked[j], which must have one entry per
      // option.
      take_values_.push_back([made, index, radio](TaskForm& form) {
        FormGroup& target = form.groups[index];
        if (radio) target.selected = -1;
        for (size_t j = 0; j < made.size(); ++j) {
          if (!radio) {
            target.checked[j] = made[j]->isChecked();
          } else if (made[j]->isChecked() && target.selected < 0) {
            target.selected = static_cast<int>(j);
          }
        }
      });
      break;
    }
    case Keyword::kDropDown: {
      auto* list = new QComboBox(this);
      for (const std::string& option : group.texts) list->addItem(text_of(option));
      list->setCurrentIndex(group.selected);
      // The drop-down takes one row plus 2 pixels; y_ stays on that row.
      list->setGeometry(kControlX, y_, kOptionWidth, kRowHeight + 2);
      list->setObjectName(id_name(next_id()));
      take_values_.push_back(
          [list, index](TaskForm& form) { form.groups[index].selected = list->currentIndex(); });
      break;
    }
    case Keyword::kListBox: {
      auto* list = new QListWidget(this);
      for (const std::string& option : group.texts) list->addItem(text_of(option));
      if (group.selected >= 0) list->setCurrentRow(group.selected);
      // The list shows one row per option, at least one. For example, four options make it 80
      // pixels high and move y_ down 60.
      const int rows = std::max<int>(1, static_cast<int>(group.texts.size()));
      list->setGeometry(kControlX, y_, kOptionWidth, kRowHeight * rows);
      list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      list->setObjectName(id_name(next_id()));
      take_values_.push_back([list, index](TaskForm& form) {
        const QModelIndexList chosen = list->selectionModel()->selectedIndexes();
        form.groups[index].selected = chosen.isEmpty() ? -1 : chosen.front().row();
      });
      y_ += kRowHeight * (rows - 1);
      break;
    }
    case Keyword::kUnknown:
      break;
  }
  switch (group.keyword()) {
    case Keyword::kNumber:
    case Keyword::kText:
    case Keyword::kFile:
    case Keyword::kTextArea:
      // Only fields with a width parameter widen the settings part. Options and lists keep
      // kNarrowestField.
      w_ = std::max(w_, definition.parameter(1));
      break;
    default:
      break;
  }
  place_caption(group, top);
  y_ += kGroupGap;
}

void TaskPropertiesDialog::size_window() {
  // The height is the settings part's end plus 40, or the template's 362 if that is more.
  // setFixedSize sizes the client area, which is 30 smaller.
  const int height = std::max(y_ + 40, kTemplateHeight);
  const int width = w_ + 440;
  setFixedSize(width, height - kTitleAndBorders);
  // The frame of the settings part, behind its controls.
  auto* frame = new QGroupBox(this);
  // The frame runs from 3 down to the end of the last group. lower() puts it behind the controls
  // that were made before it.
  frame->setGeometry(240, 3, w_ + 175, y_ - 3);
  frame->lower();
  for (const char* id : {"id1012", "id1013"}) {
    auto* moved = findChild<QPushButton*>(QString::fromLatin1(id));
    // The buttons stand 64 pixels above the bottom of the window, counting the title bar.
    moved->move(moved->x(), height - 64);
  }
}

void TaskPropertiesDialog::closeEvent(QCloseEvent* event) {
  // Ignoring every close means close() and the close box leave the dialog open; it ends only
  // through done() from OK or Cancel.
  event->ignore();
}

void TaskPropertiesDialog::choose_user() {
  InstallToUserDialog chooser(agent_.palm.users, this);
  // The field changes only when the chooser is accepted and a user was chosen.
  if (chooser.exec() == QDialog::Accepted && chooser.chosen_user())
    target_field_->setText(text_of(*chooser.chosen_user()));
}

void TaskPropertiesDialog::choose_folder() {
  QFileDialog chooser(this, QStringLiteral("Select output folder to place clipped files"));
  chooser.setObjectName(QStringLiteral("FolderChooser"));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  // Cancel leaves the field as it was.
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
  target_field_->setText(QDir::toNativeSeparators(chooser.selectedFiles().front()));
}

// The old folder is put back whether or not a file was chosen. The chooser opens on the field's
// text, cut to 259 characters.
void TaskPropertiesDialog::choose_file(QLineEdit* field) {
  // The agent's relative paths are taken from the current folder: it must stay as it is.
  const QString current = QDir::currentPath();
  QFileDialog chooser(this, QStringLiteral("Select Source File"));
  chooser.setObjectName(QStringLiteral("FileChooser"));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setFileMode(QFileDialog::AnyFile);
  chooser.setNameFilters({QStringLiteral("CSV Files (*.csv)"), QStringLiteral("Text Files (*.txt)"),
                          QStringLiteral("All Files (*.*)")});
  chooser.setDefaultSuffix(QStringLiteral("csv"));
  chooser.selectFile(field->text().left(259));
  const bool chosen = chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty();
  QDir::setCurrent(current);
  if (chosen) field->setText(QDir::toNativeSeparators(chooser.selectedFiles().front()));
}

void TaskPropertiesDialog::show_about() {
  std::string text;
  // Nothing is shown when the task names no plug-in or its About text cannot be read.
  if (!task_.plugin.empty() && read_plugin_about(agent_, task_.plugin, text))
    agent_.message_box(kAboutPluginCaption, text);
}

// Uses the update fields as they stand now, not as saved, and ignores the result. The update does
// not wait for OK, so Cancel keeps it.
void TaskPropertiesDialog::run_live_update() {
  std::vector<std::string> fields;
  for (QLineEdit* field : update_fields_) fields.push_back(stored(field->text()));
  (void)live_update(agent_, fields);
}

// The take_values_ closures copy the controls into task_.form in the order the groups were built.
// The name and target are cut to kMaxLineLength. The dialog ends Accepted even when
// save_edited_task fails; saved_ holds that result for open_task_properties.
void TaskPropertiesDialog::save() {
  if (!loaded_) {
    // Without the task's record there is no plug-in to name in it.
    agent_.message_box("Edit Error", "Can't save: the task could not be read from SETTINGS.DAT");
    return;
  }
  for (const auto& take : take_values_) take(task_.form);
  task_.form.name = to_agent_text(name_field_->text(), form_syntax::kMaxLineLength);
  task_.target = to_agent_text(target_field_->text(), form_syntax::kMaxLineLength);
  saved_ = save_edited_task(agent_, position_, task_);
  done(QDialog::Accepted);
}
