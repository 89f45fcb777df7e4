#include "ui/data/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

#include "app/dialog_builder.h"
#include "base/messages.h"

namespace tessel {

namespace {

constexpr int kNameLimit = 80;   // characters the edit field takes
constexpr int kNameRead = 79;    // characters OK reads from it
constexpr int kEditField = 1001;
constexpr int kFileList = 102;
constexpr int kDirectoryList = 1002;
constexpr int kPathText = 1004;
constexpr int kFileNotFound = 140;

bool has_wildcard(const QString& text) { return text.contains('*') || text.contains('?'); }

// A directory named in the edit field: "~" for the home directory, absolute,
// or relative to the current directory.
QString resolve(const QString& text) {
  if (text == "~") return QDir::homePath();
  if (text.startsWith("~/")) return QDir::homePath() + text.mid(1);
  return QDir::current().absoluteFilePath(text);
}

class FileSelection : public QObject {
 public:
  FileSelection(bool saving, const std::string& pattern)
      : saving_(saving),
        pattern_(QString::fromStdString(pattern)),
        default_extension_(QString::fromStdString(pattern.size() > 1 ? pattern.substr(1) : std::string())) {
    dialog_ = build_dialog(saving ? "GUARDARARCHIVO" : "ABRIRARCHIVO");
    if (!dialog_) return;
    name_ = dialog_control<QLineEdit>(dialog_.get(), kEditField);
    files_ = dialog_control<QListWidget>(dialog_.get(), kFileList);
    directories_ = dialog_control<QListWidget>(dialog_.get(), kDirectoryList);
    path_ = dialog_control<QLabel>(dialog_.get(), kPathText);
    ok_ = dialog_control<QPushButton>(dialog_.get(), kOkButton);
    if (!name_ || !files_ || !directories_ || !path_ || !ok_) {
      dialog_.reset();
      return;
    }
    name_->setMaxLength(kNameLimit);
    QObject::disconnect(ok_, nullptr, dialog_.get(), nullptr);
    QObject::connect(ok_, &QPushButton::clicked, this, [this] { ok(); });
    QObject::connect(name_, &QLineEdit::textChanged, this,
                     [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
    QObject::connect(files_, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { name_->setText(item->text()); });
    QObject::connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      name_->setText(item->text());
      ok();
    });
    QObject::connect(directories_, &QListWidget::itemClicked, this,
                     [this](QListWidgetItem* item) { name_->setText(item->text() + pattern_); });
    QObject::connect(directories_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      if (QDir::setCurrent(item->data(Qt::UserRole).toString())) refill();
      name_->setText(pattern_);
    });

    // The open dialog always starts with "*.*"; the save dialog shows the pattern.
    name_->setText(saving_ ? pattern_ : QStringLiteral("*.*"));
    ok_->setEnabled(!name_->text().isEmpty());
    refill();
    name_->setFocus();
  }

  std::optional<ChosenFile> run() {
    if (!dialog_ || dialog_->exec() != QDialog::Accepted) return std::nullopt;
    return chosen_;
  }

 private:
  void refill() {
    path_->setText(QDir::currentPath());
    files_->clear();
    QDir here = QDir::current();
    const QStringList names = here.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
      if (file_name_matches(name, pattern_)) files_->addItem(name);

    directories_->clear();
    auto add_directory = [this](const QString& text, const QString& path) {
      auto* item = new QListWidgetItem(text, directories_);
      item->setData(Qt::UserRole, path);
    };
    if (!here.isRoot()) add_directory("../", here.absoluteFilePath(".."));
    const QStringList subdirectories = here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subdirectories) add_directory(name + "/", here.absoluteFilePath(name));
    add_directory("/", QDir::rootPath());
    add_directory("~/", QDir::homePath());
  }

  void stay_with_pattern() {
    refill();
    name_->setText(pattern_);
  }

  void ok() {
    QString name = name_->text().left(kNameRead);
    if (name.isEmpty()) return;
    if (name.endsWith('/')) name += pattern_;

    if (has_wildcard(name)) {
      // The part after the last "/" becomes the pattern; the part before it
      // names the directory to move to.
      int slash = name.lastIndexOf('/');
      QString directory = slash < 0 ? QString() : name.left(slash + 1);
      QString pattern = name.mid(slash + 1);
      if (!directory.isEmpty()) {
        QFileInfo info(resolve(directory));
        if (!info.isDir() || !QDir::setCurrent(info.absoluteFilePath())) {
          if (saving_) QApplication::beep();
          else not_found(name);
          return;
        }
      }
      if (pattern.isEmpty()) pattern = pattern_;
      pattern_ = pattern;
      stay_with_pattern();
      return;
    }

    QFileInfo named(resolve(name));
    if (named.isDir()) {
      if (QDir::setCurrent(named.absoluteFilePath())) stay_with_pattern();
      else QApplication::beep();
      return;
    }
    if (saving_) save_ok(named);
    else open_ok(named);
  }

  // The open dialog names what it could not find and stays with the text typed.
  static void not_found(const QString& typed) {
    show_composed_notice(kFileNotFound, catalogue_text_with(kFileNotFound, typed.toStdString()));
  }

  void open_ok(QFileInfo file) {
    if (!file.isFile()) {
      QFileInfo with_extension(file.absoluteFilePath() + default_extension_);
      if (!with_extension.isFile()) {
        not_found(name_->text().left(kNameRead));
        return;
      }
      file = with_extension;
    }
    // A name typed with a directory makes that directory current, so that
    // the bare name the callers get designates this very file.
    if (!QDir::setCurrent(file.absolutePath())) {
      QApplication::beep();
      return;
    }
    chosen_ = {file.fileName().toStdString(), false};
    dialog_->done(QDialog::Accepted);
  }

  void save_ok(const QFileInfo& named) {
    QFileInfo directory(named.absolutePath());
    QString file_name = named.fileName();
    if (!directory.isDir() || file_name.isEmpty()) {
      warning_beep();
      return;
    }
    if (!file_name.contains('.')) file_name += default_extension_;
    // Checked before the file is created, so that a refused name leaves no
    // empty file behind.
    for (QChar ch : file_name) {
      if (ch.unicode() >= 128) {
        warning_beep();
        return;
      }
    }
    // A name still holding a wildcard (a name without extension under "*.*")
    // cannot be saved.
    if (has_wildcard(file_name)) {
      warning_beep();
      return;
    }
    QString path = QDir(directory.absoluteFilePath()).absoluteFilePath(file_name);
    QFileInfo target(path);
    const bool existed = target.isFile() && target.isWritable();
    if (!existed) {
      QFile created(path);
      if (target.exists() || !created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        warning_beep();
        return;
      }
      created.close();
    }
    if (!QDir::setCurrent(directory.absoluteFilePath())) {
      warning_beep();
      return;
    }
    chosen_ = {file_name.toStdString(), existed};
    dialog_->done(QDialog::Accepted);
  }

  bool saving_;
  QString pattern_;
  const QString default_extension_;
  ChosenFile chosen_;
  std::unique_ptr<TemplateDialog> dialog_;
  QLineEdit* name_ = nullptr;
  QListWidget* files_ = nullptr;
  QListWidget* directories_ = nullptr;
  QLabel* path_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace

bool file_name_matches(const QString& name, const QString& pattern) {
  auto matches = [&name](const QString& wildcard) {
    QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(wildcard),
                                  QRegularExpression::CaseInsensitiveOption);
    return expression.match(name).hasMatch();
  };
  if (matches(pattern)) return true;
  return pattern.endsWith(".*") && !name.contains('.') && matches(pattern.left(pattern.size() - 2));
}

std::optional<ChosenFile> open_file_dialog(const std::string& pattern) { return FileSelection(false, pattern).run(); }

std::optional<ChosenFile> save_file_dialog(const std::string& pattern) { return FileSelection(true, pattern).run(); }

std::optional<ChosenFile> choose_save_file(const std::string& pattern) {
  std::optional<ChosenFile> file = save_file_dialog(pattern);
  if (file && file->existed && !ask_composed_yes_no(catalogue_text_with(29, file->name))) return std::nullopt;
  return file;
}

std::string ChosenFile::path() const {
  return QDir::current().absoluteFilePath(QString::fromStdString(name)).toStdString();
}

}  // namespace tessel
