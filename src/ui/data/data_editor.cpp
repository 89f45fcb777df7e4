#include "ui/data/data_editor.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/main_window.h"
#include "app/menu_loader.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "data/data_file_reader.h"
#include "graph/file_curves.h"
#include "data/data_file_text.h"
#include "adapters/atomic_save.h"
#include "ui/data/data_commands.h"
#include "ui/data/file_dialogs.h"
#include "adapters/text_job.h"
#include "graph/curve_chooser.h"

namespace tessel {

namespace {

constexpr int kEditField = 1000;
constexpr int kPlot = 2000, kCut = 2001, kCopy = 2002, kClear = 2003, kPaste = 2004, kSave = 2005, kPrint = 2006;
constexpr int kQuit = 2;

class WaitCursor {
 public:
  WaitCursor() { frontend().begin_busy(); }
  ~WaitCursor() { frontend().end_busy(); }
};

struct Editor {
  GraphSession& graph;  // where Plot adds the curve
  TemplateDialog* dialog = nullptr;
  QPlainTextEdit* field = nullptr;
  // A file that is not UTF-8 is shown and saved byte for byte as Latin-1.
  bool latin1 = false;
  // The edit field shows no carriage returns: a file whose every line ends
  // with one gets them back when saved.
  bool crlf = false;
  bool plotted = false;  // Plot added a curve

  QByteArray bytes() const {
    const QString text = field->toPlainText();
    QByteArray out = latin1 ? text.toLatin1() : text.toUtf8();
    if (crlf) out.replace("\n", "\r\n");
    return out;
  }
};

Editor* current = nullptr;

void show_bytes(Editor& editor, const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) {
    editor.latin1 = true;
    text = QString::fromLatin1(bytes);
  }
  const qsizetype line_feeds = bytes.count('\n');
  editor.crlf = line_feeds > 0 && bytes.count("\r\n") == line_feeds;
  editor.field->setPlainText(text);
}

void plot(Editor& editor) {
  CurveStore& store = editor.graph.store;
  // The store may have filled since the editor opened (Edit data does not
  // ask first): refuse and keep the text.
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return;
  WaitCursor wait;
  QTemporaryFile file(QDir::tempPath() + "/tessel-editor-XXXXXX.tmp");
  const QByteArray bytes = editor.bytes();
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) {
    show_notice(31);
    return;
  }
  file.close();
  const std::string path = file.fileName().toStdString();
  if (!read_file_as_curve(store, editor.graph.axes, path, kEditorSetName)) return;
  editor.plotted = true;
  editor.dialog->accept();
}

void save(Editor& editor) {
  const std::optional<ChosenFile> file = choose_save_file("*.*");
  if (!file) return;
  WaitCursor wait;
  const QByteArray bytes = editor.bytes();
  SaveResult result = save_atomically(QString::fromStdString(file->path()), [&](const auto& write) {
    return write(bytes.toStdString());
  });
  show_save_failure(result);
}

void print(Editor& editor) {
  std::string text;
  {
    WaitCursor wait;
    text = with_crlf(editor.bytes().toStdString()) + "\f";
  }
  print_text_job("Norvale data", text);
}

void run_command(Editor& editor, int id) {
  switch (id) {
    case kPlot: plot(editor); break;
    case kCut: editor.field->cut(); break;
    case kCopy: editor.field->copy(); break;
    case kClear: editor.field->textCursor().removeSelectedText(); break;
    case kPaste: editor.field->paste(); break;
    case kSave: save(editor); break;
    case kPrint: print(editor); break;
    case kQuit: editor.dialog->reject(); break;
    default: break;
  }
}

}  // namespace

QDialog* open_editor() { return current ? current->dialog : nullptr; }
QPlainTextEdit* open_editor_field() { return current ? current->field : nullptr; }

void editor_command(int id) {
  if (current) run_command(*current, id);
}

bool run_editor(GraphSession& graph, EditorOpens opens, const std::string& text_or_path) {
  Editor editor{graph};
  const std::unique_ptr<TemplateDialog> owned = build_dialog("EDITOR");
  editor.dialog = owned.get();
  if (!editor.dialog) return false;
  editor.field = dialog_control<QPlainTextEdit>(editor.dialog, kEditField);
  if (!editor.field) return false;
  editor.field->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* bar = new QMenuBar(editor.dialog);
  load_menu("EditEnglish", bar, [&editor](int id) { run_command(editor, id); });
  auto* layout = new QVBoxLayout(editor.dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(bar);
  layout->addWidget(editor.field);

  if (opens == EditorOpens::file) {
    WaitCursor wait;
    QFile file(QString::fromStdString(text_or_path));
    if (file.open(QIODevice::ReadOnly)) show_bytes(editor, file.readAll());
    else show_notice(28);
  } else {
    editor.field->setPlainText(QString::fromStdString(text_or_path));
  }
  editor.field->setFocus();

  Editor* outer = current;
  current = &editor;
  editor.dialog->exec();
  current = outer;
  if (editor.plotted) redraw_graph();
  return editor.plotted;
}

std::string selected_points_text(const CurveStore& store) {
  std::string text;
  for (std::int64_t i = store.selected_first; i <= store.selected_last; ++i) {
    append_data_value(text, store.x_values[i]);
    text += "  ";
    append_data_value(text, store.y_values[i]);
    text += '\n';
  }
  return text;
}

void enter_data_command(App& app) {
  CurveStore& store = app.session.store;
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return;
  run_editor(app.session, EditorOpens::text, std::string());
  refresh_menu_state();
}

void edit_data_command(App& app) {
  CurveStore& store = app.session.store;
  if (!require_curves(store) || !choose_curve(store, 0)) return;
  run_editor(app.session, EditorOpens::text, selected_points_text(store));
}

void edit_file_command(App& app) {
  CurveStore& store = app.session.store;
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return;
  if (const std::optional<ChosenFile> file = open_file_dialog("*.*")) {
    run_editor(app.session, EditorOpens::file, file->path());
  }
  refresh_menu_state();
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::enter_data, false, &enter_data_command},
    {Command::edit_data, false, &edit_data_command, Usable::with_curves},
    {Command::edit_file, false, &edit_file_command},
};
}  // namespace

CommandList data_editor_commands() { return kCommands; }

}  // namespace tessel
