#include "ui/data/import_table_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "base/messages.h"
#include "data/curve_store.h"
#include "data/table_reader.h"
#include "graph/file_curves.h"
#include "ui/data/data_commands.h"
#include "ui/data/file_dialogs.h"
#include "ui/edit_support.h"

namespace tessel {

namespace {

constexpr int kFileField = 1000, kBrowse = 1001, kDelimiter = 1002, kDecimalComma = 1003, kPreview = 1004,
              kXColumn = 1005, kYColumns = 1006, kAxis1 = 1007, kAxis2 = 1008, kSigmaColumn = 1009, kSigmaOf = 1010;
constexpr int kDelimiterNames = 181;  // 181..184 in the order of TableDelimiter
constexpr int kRowNumberText = 185, kNoneText = 186, kColumnText = 187, kChooseColumns = 188;
constexpr std::size_t kPreviewRows = 10;
constexpr int kAxisRole = Qt::UserRole + 1;

QString text_of(int n) { return QString::fromStdString(catalogue_text(n)); }

// The dialog's state and how its controls follow it.
class ImportTableForm {
 public:
  explicit ImportTableForm(TemplateDialog* d) : d_(d) {
    auto* delimiter = control<QComboBox>(kDelimiter);
    for (int k = 0; k < 4; ++k) delimiter->addItem(text_of(kDelimiterNames + k));
    control<QListWidget>(kYColumns)->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(control<QPushButton>(kBrowse), &QPushButton::clicked, [this] { browse(); });
    QObject::connect(delimiter, &QComboBox::currentIndexChanged, [this](int) { format_changed(); });
    QObject::connect(control<QCheckBox>(kDecimalComma), &QCheckBox::toggled, [this](bool) { format_changed(); });
    QObject::connect(control<QListWidget>(kYColumns), &QListWidget::currentRowChanged, [this](int) { show_axis(); });
    QObject::connect(control<QListWidget>(kYColumns), &QListWidget::itemChanged, [this](QListWidgetItem*) { fill_sigma_of(); });
    QObject::connect(control<QRadioButton>(kAxis2), &QRadioButton::toggled, [this](bool on) { set_axis(on ? 1 : 0); });
    set_controls_enabled(false);
  }

  // The import of the current choices; false (with the notice) when no file
  // or no Y column is chosen.
  bool take(TableImport& import) {
    auto* ys = control<QListWidget>(kYColumns);
    import = TableImport{};
    import.path = path_;
    import.layout = layout_;
    import.x_column = control<QComboBox>(kXColumn)->currentIndex() - 1;
    for (int i = 0; i < ys->count(); ++i)
      if (ys->item(i)->checkState() == Qt::Checked) import.y_columns.push_back({i, ys->item(i)->data(kAxisRole).toInt()});
    if (path_.empty() || import.y_columns.empty()) {
      show_notice(kChooseColumns);
      return false;
    }
    import.sigma_column = control<QComboBox>(kSigmaColumn)->currentIndex() - 1;
    import.sigma_of = std::max(0, control<QComboBox>(kSigmaOf)->currentIndex());
    return true;
  }

 private:
  template <class T>
  T* control(int id) const {
    return dialog_control<T>(d_, id);
  }

  void browse() {
    const std::optional<ChosenFile> file = open_file_dialog("*.*");
    if (!file) return;
    path_ = file->path();
    control<QLineEdit>(kFileField)->setText(QString::fromStdString(path_));
    head_ = read_table_head(path_);
    layout_ = detect_table_layout(head_);
    {
      const QSignalBlocker b1(control<QComboBox>(kDelimiter));
      const QSignalBlocker b2(control<QCheckBox>(kDecimalComma));
      control<QComboBox>(kDelimiter)->setCurrentIndex(static_cast<int>(layout_.format.delimiter));
      control<QCheckBox>(kDecimalComma)->setChecked(layout_.format.decimal_comma);
    }
    set_controls_enabled(true);
    fill_columns(true);
  }

  void format_changed() {
    TableFormat format;
    format.delimiter = static_cast<TableDelimiter>(control<QComboBox>(kDelimiter)->currentIndex());
    format.decimal_comma = control<QCheckBox>(kDecimalComma)->isChecked();
    layout_ = table_layout_with_format(head_, format);
    fill_columns(false);
  }

  QString column_name(int i) const {
    if (i < static_cast<int>(layout_.header.size()) && !layout_.header[i].empty())
      return QString::fromStdString(layout_.header[i]);
    return text_of(kColumnText).replace("%d", QString::number(i + 1));
  }

  // The preview and the column choices; a new file starts from X = column 1
  // and Y = column 2, a new format keeps the choices that still exist.
  void fill_columns(bool new_file) {
    const auto rows = table_preview_rows(head_, layout_, kPreviewRows);
    int columns = static_cast<int>(layout_.header.size());
    for (const auto& row : rows) columns = std::max(columns, static_cast<int>(row.size()));
    auto* preview = control<QTableWidget>(kPreview);
    preview->clear();
    preview->setColumnCount(columns);
    preview->setRowCount(static_cast<int>(rows.size()));
    QStringList titles;
    for (int i = 0; i < columns; ++i) titles << column_name(i);
    preview->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
        preview->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[r][c])));

    auto* x = control<QComboBox>(kXColumn);
    auto* sigma = control<QComboBox>(kSigmaColumn);
    auto* ys = control<QListWidget>(kYColumns);
    const int old_x = new_file ? (columns > 1 ? 1 : 0) : x->currentIndex();
    const int old_sigma = new_file ? 0 : sigma->currentIndex();
    std::vector<int> old_checked(static_cast<std::size_t>(columns), 0), old_axis(static_cast<std::size_t>(columns), 0);
    for (int i = 0; i < ys->count() && i < columns && !new_file; ++i) {
      old_checked[i] = ys->item(i)->checkState() == Qt::Checked;
      old_axis[i] = ys->item(i)->data(kAxisRole).toInt();
    }
    if (new_file && columns > 0) old_checked[columns > 1 ? 1 : 0] = 1;
    {
      const QSignalBlocker bx(x), bs(sigma), by(ys);
      x->clear();
      sigma->clear();
      ys->clear();
      x->addItem(text_of(kRowNumberText));
      sigma->addItem(text_of(kNoneText));
      for (int i = 0; i < columns; ++i) {
        x->addItem(column_name(i));
        sigma->addItem(column_name(i));
        auto* item = new QListWidgetItem(ys);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(old_checked[i] ? Qt::Checked : Qt::Unchecked);
        item->setData(kAxisRole, old_axis[i]);
        label_y_item(item, i);
      }
      x->setCurrentIndex(old_x < x->count() ? old_x : 0);
      sigma->setCurrentIndex(old_sigma < sigma->count() ? old_sigma : 0);
    }
    if (ys->count() > 0) ys->setCurrentRow(0);
    fill_sigma_of();
    show_axis();
  }

  // "#" before a column on Y axis 2, as the Curves box marks its curves.
  void label_y_item(QListWidgetItem* item, int column) const {
    item->setText((item->data(kAxisRole).toInt() == 1 ? "# " : "") + column_name(column));
  }

  void fill_sigma_of() {
    auto* ys = control<QListWidget>(kYColumns);
    auto* of = control<QComboBox>(kSigmaOf);
    const QSignalBlocker b(of);
    of->clear();
    for (int i = 0; i < ys->count(); ++i)
      if (ys->item(i)->checkState() == Qt::Checked) of->addItem(column_name(i));
  }

  void show_axis() {
    QListWidgetItem* item = control<QListWidget>(kYColumns)->currentItem();
    const int axis = item ? item->data(kAxisRole).toInt() : 0;
    const QSignalBlocker b1(control<QRadioButton>(kAxis1)), b2(control<QRadioButton>(kAxis2));
    control<QRadioButton>(axis == 1 ? kAxis2 : kAxis1)->setChecked(true);
  }

  void set_axis(int axis) {
    auto* ys = control<QListWidget>(kYColumns);
    QListWidgetItem* item = ys->currentItem();
    if (!item) return;
    const QSignalBlocker b(ys);
    item->setData(kAxisRole, axis);
    label_y_item(item, ys->row(item));
  }

  void set_controls_enabled(bool on) {
    for (int id : {kDelimiter, kDecimalComma, kPreview, kXColumn, kYColumns, kAxis1, kAxis2, kSigmaColumn, kSigmaOf})
      if (QWidget* w = control<QWidget>(id)) w->setEnabled(on);
  }

  TemplateDialog* d_;
  std::string path_;
  std::string head_;
  TableLayout layout_;
};

}  // namespace

std::optional<TableImport> run_import_table_dialog() {
  std::unique_ptr<TemplateDialog> dialog(build_dialog("IMPORTTABLE"));
  if (!dialog) return std::nullopt;
  label_cancel_button(dialog.get());
  ImportTableForm form(dialog.get());
  TableImport import;
  TemplateDialog* d = dialog.get();
  // Without a file or a Y column the dialog stays open.
  rewire_button(d, kOkButton, [d, &form, &import] {
    if (form.take(import)) d->accept();
  });
  if (d->exec() != QDialog::Accepted) return std::nullopt;
  return import;
}

void import_table_command(App& app) {
  CurveStore& store = app.session.store;
  if (notice_refuses(curve_room_notice(store, store.curve_count))) return;
  if (const std::optional<TableImport> import = run_import_table_dialog()) import_table(store, app.session.axes, *import);
}

namespace {
constexpr CommandEntry kCommands[] = {
    {Command::import_table, false, &import_table_command},
};
}  // namespace

CommandList import_table_commands() { return kCommands; }

}  // namespace tessel
