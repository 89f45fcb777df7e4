// The main window's menu: every item, the grey lists and check marks, Grid,
// Exit and the close box through "Quit?", dispatch, About, Help and the
// tool windows around a minimise.
#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "app/command_check.h"
#include "app/command_registry.h"
#include "app/dialog_builder.h"
#include "app/dispatch.h"
#include "app/main_window.h"
#include "app/menu_loader.h"
#include "app/program_parts.h"
#include "app/message_dialogs.h"
#include "app/resource_tokens.h"
#include "app/shell_commands.h"
#include "base/messages.h"
#include "base/frontend.h"
#include "data/curve_store.h"
#include "fit/fit_model.h"
#include "graph/coordinates.h"
#include "shell_test_support.h"
#include "test_app.h"

using namespace tessel;
using tessel::testing::when_modal;

namespace {

void add_points(int n) {
  CurveStore& store = test_app().session.store;
  QVERIFY(reserve_points(store, n));
  const std::int64_t at = store.next_free_index();
  for (int i = 0; i < n; ++i) {
    store.x_values[at + i] = i;
    store.y_values[at + i] = 2 * i;
  }
  add_curve(store, n);
}

int guarded_runs = 0;
void guarded_probe(App&) { ++guarded_runs; }

int reopened_coordinates = 0, reopened_legend = 0;
void reopen_coordinates_probe(App&) { ++reopened_coordinates; }
void reopen_legend_probe(App&) { ++reopened_legend; }

}  // namespace

QWidget* help_window_shown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "HelpWindow" && w->isVisible()) return w;
  return nullptr;
}

class ShellMenu : public QObject {
  Q_OBJECT

  CurveStore& store = test_app().session.store;
  AxisState& axes = test_app().session.axes;

 private slots:
  void initTestCase() {
    set_message_backend(&test_app().messages);
    create_main_window(test_app());
    main_window()->resize(800, 600);
    main_window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_window()));
  }
  void init() {
    set_message_backend(&test_app().messages);
    reset_app_curves();
    test_app().session.fit_model = FitModel{};
    axes.grid_on = 1;
    set_menu_check(3200, true);
    refresh_menu_state();
    notice_log().clear();
  }
  void cleanupTestCase() {
    set_message_backend(nullptr);
    destroy_main_window();
  }

  void menu_bar_has_the_popups_in_order() {
    QStringList titles;
    for (QAction* a : main_window()->menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"&File", "&Regression", "&Edit", "&Delete", "Vie&w", "&Scale", "&Preferences"}));
    // Help sits at the right end of the bar.
    auto* right = qobject_cast<QMenuBar*>(main_window()->menuBar()->cornerWidget(Qt::TopRightCorner));
    QVERIFY(right);
    QCOMPARE(right->actions().size(), 1);
    QCOMPARE(right->actions()[0]->text(), QString("&Help"));
    QVERIFY(right->isVisible());
    QVERIFY(right->geometry().left() > main_window()->menuBar()->actionGeometry(main_window()->menuBar()->actions().last()).right());
  }

  void access_keys_open_the_popups_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("popup");
    QTest::newRow("File") << int(Qt::Key_F) << "&File";
    QTest::newRow("View") << int(Qt::Key_W) << "Vie&w";
    QTest::newRow("Help at the right") << int(Qt::Key_H) << "&Help";
  }
  void access_keys_open_the_popups() {
    QFETCH(int, key);
    QFETCH(QString, popup);
    main_window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_window()));
    QTest::keyClick(main_window(), Qt::Key(key), Qt::AltModifier);
    QMenu* open = nullptr;
    QTRY_VERIFY((open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QCOMPARE(open->title(), popup);
    open->close();
    QTRY_VERIFY(!QApplication::activePopupWidget());
  }

  void every_item_has_its_number_and_text_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keys");
    const QList<QPair<int, QString>> items = {
        {100, "&Load file"},        {300, "&Save file"},          {750, "Windows &metafile"},
        {3906, "Enter anno&tation"}, {550, "&Axis title"},         {203, "Grap&h title"},
        {1050, "&Enter legend box"}, {800, "&Print data"},         {810, "Graph previe&w"},
        {900, "P&rint graph"},      {910, "P&rinter setup"},      {2, "E&xit"},
        {226, "&Mathematical model"}, {228, "&User´s model"},     {230, "&Clear fit"},
        {229, "Fit &information"},  {225, "&Automatic fit"},      {222, "&1 Iteration"},
        {223, "&2 Iterations"},     {224, "&Keep fit values"},    {221, "&Fit step"},
        {3500, "Output &resolution"}, {1234, "E&nter data"},      {175, "Edit &data"},
        {176, "Edit &file"},        {3900, "Delete cur&ve"},      {4000, "Delete &graph"},
        {3901, "&X axis"},          {3902, "&Y axis"},            {204, "D&elete graph title"},
        {3904, "Delete an&notation"}, {351, "View &coordinates"}, {1250, "View &legends"},
        {1251, "View c&urves box"}, {2600, "&Lin/Log scale"},     {2700, "&X axis"},
        {2701, "&Y axis"},          {2702, "&Both axis"},         {2800, "&X axis"},
        {2801, "&Y axis"},          {2802, "&Both axis"},         {3000, "Select &color"},
        {3100, "Select &symbol"},   {3300, "&Line"},              {3400, "S&ymbol"},
        {301, "Li&ne + symbol"},    {3200, "&Grid"},              {3700, "&Font"},
        {322, "&Item size"},        {205, "&Help"},               {3800, "&About Tessel"},
        {760, "Export pi&cture"},   {4201, "&Previous view"},     {4202, "&Whole graph"},
        {4200, "&Round numbers"}};
    // The shortcuts beside the items; every other item has its access key only.
    const QMap<int, QString> keys = {{100, "Ctrl+O"}, {300, "Ctrl+S"}, {900, "Ctrl+P"}, {760, "Ctrl+E"},
                                     {2, "Ctrl+Q"},   {205, "F1"},     {4201, "Backspace"}, {4202, "Home, Esc"}};
    for (const auto& [id, text] : items)
      QTest::newRow(qPrintable(QString::number(id))) << id << text << keys.value(id);
  }
  void every_item_has_its_number_and_text() {
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, keys);
    QAction* a = menu_action(id);
    QVERIFY(a);
    QCOMPARE(a->text(), text);
    QCOMPARE(a->data().toInt(), id);
    QStringList shortcuts;
    for (const QKeySequence& k : a->shortcuts()) shortcuts << k.toString(QKeySequence::PortableText);
    QCOMPARE(shortcuts.join(", "), keys);
  }

  void submenus_and_separators_sit_where_they_belong() {
    QMenu* regression = main_window()->menuBar()->actions()[1]->menu();
    QVERIFY(regression);
    QAction* first = regression->actions().value(0);
    QVERIFY(first && first->menu());
    QCOMPARE(first->text(), QString("&Select fit model"));
    QCOMPARE(first->menu()->actions().size(), 2);
    int separators = 0;
    QMenu* file = main_window()->menuBar()->actions()[0]->menu();
    for (QAction* a : file->actions()) separators += a->isSeparator();
    QCOMPARE(separators, 3);
    QCOMPARE(file->actions().last()->text(), QString("E&xit"));
  }

  // Each item greys by the rule its command declares: an item usable always
  // never greys, one that needs curves greys without them, one that needs a
  // model also greys without a model, one that needs a finished fit greys
  // until there is one (none in this test).
  void menu_state_follows_the_rule_of_each_command() {
    auto check = [](bool curves, bool model, const char* when) {
      int items = 0;
      for (int id : sent_command_numbers()) {
        QAction* action = menu_action(id);
        if (!action) continue;  // a toolbar button
        const CommandEntry* entry = test_app().commands.find(id);
        QVERIFY2(entry, qPrintable(QString("item %1 has no command").arg(id)));
        bool usable = true;
        switch (entry->usable) {
          case Usable::always: usable = true; break;
          case Usable::with_curves: usable = curves; break;
          case Usable::with_model: usable = curves && model; break;
          case Usable::with_finished_fit: usable = false; break;
        }
        QVERIFY2(action->isEnabled() == usable,
                 qPrintable(QString("item %1 %2 %3").arg(id).arg(usable ? "greyed" : "enabled").arg(when)));
        ++items;
      }
      QVERIFY(items > 0);
    };
    check(false, false, "without curves");

    test_app().session.fit_model.model_id = 3;
    refresh_menu_state();
    check(false, true, "with a model but no curves");

    test_app().session.fit_model.model_id = -1;
    add_points(5);
    refresh_menu_state();
    check(true, false, "with curves and no model");

    test_app().session.fit_model.model_id = 0;  // the user's formula counts as a model
    refresh_menu_state();
    check(true, true, "with curves and a model");

    // Deleting the graph greys everything again.
    auto acted = when_modal([](QDialog* d) { QTest::mouseClick(dialog_control<QPushButton>(d, 6), Qt::LeftButton); });
    dispatch_command(test_app(), 4000);
    QVERIFY(*acted);
    QCOMPARE(store.curve_count, 0);
    check(false, true, "after Delete graph");
  }

  // The rules of the items the help names: data commands need curves, the
  // fit runs a model, the statistics a finished fit; loading, entering data,
  // the settings and the help are always there.
  void commands_declare_the_greying_the_help_describes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("usable");
    const QList<QPair<Command, Usable>> rules = {
        {Command::load_file, Usable::always},          {Command::enter_data, Usable::always},
        {Command::exit, Usable::always},               {Command::grid, Usable::always},
        {Command::fit_step, Usable::always},           {Command::help, Usable::always},
        {Command::save_file, Usable::with_curves},     {Command::print_graph, Usable::with_curves},
        {Command::delete_graph, Usable::with_curves},  {Command::fixed_scale_x, Usable::with_curves},
        {Command::export_picture, Usable::with_curves}, {Command::mathematical_model, Usable::with_curves},
        {Command::automatic_fit, Usable::with_model},  {Command::one_iteration, Usable::with_model},
        {Command::fit_statistics, Usable::with_finished_fit}, {Command::residuals, Usable::with_finished_fit}};
    for (const auto& [command, usable] : rules)
      QTest::newRow(qPrintable(QString::number(number(command)))) << number(command) << int(usable);
  }
  void commands_declare_the_greying_the_help_describes() {
    QFETCH(int, id);
    QFETCH(int, usable);
    const CommandEntry* entry = program_command_table().find(id);
    QVERIFY(entry);
    QCOMPARE(int(entry->usable), usable);
  }

  // The start-up check: the menu and the toolbar against the command lists.
  void every_item_and_button_has_a_command_and_every_command_one_of_them() {
    const std::vector<std::string> problems = command_problems(sent_command_numbers(), program_command_table());
    QVERIFY2(problems.empty(), problems.empty() ? "" : problems.front().c_str());
  }
  void commands_without_item_and_items_without_command_are_found() {
    CommandTable table;
    table.add({Command::load_file, false, &guarded_probe});
    table.add({Command::save_file, false, nullptr});
    table.add({Command{9001}, false, &guarded_probe});
    const std::vector<int> sent = {100, 300, 9002, 100};  // Load file from the menu and the toolbar
    QCOMPARE(command_problems(sent, table),
             (std::vector<std::string>{"menu item or toolbar button 300 has no command",
                                       "menu item or toolbar button 9002 has no command",
                                       "command 9001 has no menu item or toolbar button"}));
  }

  void window_has_its_caption_and_icon() {
    QCOMPARE(main_window()->windowTitle(), QString("Tessel 1.8"));
    const QIcon icon = main_window()->windowIcon();
    QVERIFY(!icon.isNull());
    const QImage image = icon.pixmap(32, 32).toImage();
    // Not a blank square: the axes are black.
    QCOMPARE(QColor(image.pixel(5, 20)).lightness() < 80, true);
  }

  void initial_check_marks() {
    QVERIFY(menu_checked(3200));
    QVERIFY(menu_checked(224));
    QVERIFY(menu_checked(1251));
  }

  void grid_twice_returns_to_the_first_state() {
    PaintCounter counter(test_app());
    const FrontendScope scope(counter);
    int& paints = counter.paints;
    // Without curves nothing is drawn; with curves each toggle redraws.
    dispatch_command(test_app(), 3200);
    QCOMPARE(axes.grid_on, 0);
    QVERIFY(!menu_checked(3200));
    QCOMPARE(paints, 0);
    dispatch_command(test_app(), 3200);
    QCOMPARE(axes.grid_on, 1);
    QVERIFY(menu_checked(3200));

    add_points(3);
    paints = 0;
    menu_action(3200)->trigger();  // through the menu item itself
    QCOMPARE(axes.grid_on, 0);
    QVERIFY(!menu_checked(3200));
    menu_action(3200)->trigger();
    QCOMPARE(axes.grid_on, 1);
    QVERIFY(menu_checked(3200));
    QCOMPARE(paints, 2);
  }

  void quit_answered_no_keeps_running_data() {
    QTest::addColumn<bool>("close_box");
    QTest::newRow("Exit") << false;
    QTest::newRow("close box") << true;
  }
  void quit_answered_no_keeps_running() {
    QFETCH(bool, close_box);
    add_points(4);
    QString question;
    auto acted = when_modal([&](QDialog* d) {
      question = dialog_control<QLabel>(d, 1000)->text();
      QTest::mouseClick(dialog_control<QPushButton>(d, 7), Qt::LeftButton);
    });
    if (close_box)
      main_window()->close();
    else
      dispatch_command(test_app(), 2);
    QVERIFY(*acted);
    QCOMPARE(question, QString("Quit?"));
    QVERIFY(main_window()->isVisible());
    QVERIFY(!test_app().quit_confirmed);
    QCOMPARE(store.curve_count, 1);
    QVERIFY(store.x_values.size() >= 4u);  // buffers kept
  }

  void unknown_numbers_do_nothing_and_guards_refuse_without_curves() {
    set_message_backend(nullptr);  // notices are only logged here
    dispatch_command(test_app(), 12345);
    dispatch_command(test_app(), 0);
    dispatch_command(test_app(), -1);
    QVERIFY(notice_log().empty());
    QCOMPARE(store.curve_count, 0);

    test_app().commands.add({Command{9001}, true, &guarded_probe});
    test_app().commands.add({Command{9002}, false, &guarded_probe});
    guarded_runs = 0;
    dispatch_command(test_app(), 9001);
    QCOMPARE(guarded_runs, 0);
    QCOMPARE(int(notice_log().size()), 1);
    QCOMPARE(notice_log()[0].number, 30);
    dispatch_command(test_app(), 9002);
    QCOMPARE(guarded_runs, 1);
    add_points(2);
    notice_log().clear();
    dispatch_command(test_app(), 9001);
    QCOMPARE(guarded_runs, 2);
    QVERIFY(notice_log().empty());
    set_message_backend(&test_app().messages);
  }

  void fixed_scale_without_curves_says_no_curves_loaded() {
    set_message_backend(nullptr);
    for (int id : {2800, 2801, 2802}) {
      QVERIFY(test_app().commands.find(id));
      notice_log().clear();
      dispatch_command(test_app(), id);
      QCOMPARE(int(notice_log().size()), 1);
      QCOMPARE(notice_log()[0].number, 30);
    }
    set_message_backend(&test_app().messages);
  }

  void about_shows_the_program_and_closes_with_ok_or_escape_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("OK") << false;
    QTest::newRow("Escape") << true;
  }
  void about_shows_the_program_and_closes_with_ok_or_escape() {
    QFETCH(bool, escape);
    QString caption, texts;
    bool ok_focused = false;
    auto acted = when_modal([&](QDialog* d) {
      caption = d->windowTitle();
      for (QLabel* l : d->findChildren<QLabel*>()) texts += l->text() + "|";
      auto* ok = dialog_control<QPushButton>(d, 1);
      ok_focused = ok && ok->hasFocus();
      if (escape)
        QTest::keyClick(d, Qt::Key_Escape);
      else
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    dispatch_command(test_app(), 3800);
    QVERIFY(*acted);
    QCOMPARE(caption, QString("Tessel"));
    QVERIFY(texts.contains("Version 1.8"));
    QVERIFY(ok_focused);
  }

  void help_opens_at_its_contents_and_every_section_exists() {
    dispatch_command(test_app(), 205);
    QWidget* window = help_window_shown();
    QVERIFY(window);
    QTextBrowser* help = window->findChild<QTextBrowser*>();
    QVERIFY(help);
    QCOMPARE(help->source().fileName(), QString("index.html"));
    QVERIFY(help->toPlainText().contains("Contents"));
    // One section per popup of the menu bar, each a page of the help.
    const QString index = read_resource_text("help/index.html");
    for (QString page : {"file", "regression", "edit", "delete", "view", "scale", "mouse", "preferences", "help"}) {
      QVERIFY2(index.contains(page + ".html"), qPrintable(page));
      bool found = false;
      const QString text = read_resource_text("help/" + page + ".html", &found);
      QVERIFY2(found, qPrintable(page));
      QVERIFY(text.contains("index.html"));  // way back to the contents
    }
    QPointer<QWidget> watch(window);
    close_help();
    QVERIFY(watch.isNull());
  }

  // Escape and the Close button below the pages close the help window.
  void help_closes_with_escape_and_its_button() {
    for (bool escape : {true, false}) {
      dispatch_command(test_app(), 205);
      QWidget* window = help_window_shown();
      QVERIFY(window);
      auto* close = window->findChild<QPushButton*>("HelpClose");
      QVERIFY(close);
      QCOMPARE(close->text(), QString("Close"));
      QVERIFY(close->geometry().top() >= window->findChild<QTextBrowser*>()->geometry().bottom());
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window));
      if (escape) QTest::keyClick(window->findChild<QTextBrowser*>(), Qt::Key_Escape);
      else QTest::mouseClick(close, Qt::LeftButton);
      QTRY_VERIFY(!window->isVisible());
    }
    close_help();
  }

  void minimising_closes_tool_windows_and_restoring_reopens_them() {
    add_points(3);
    // Records which side windows are closed and counts the drawings.
    struct SideWindowsRecorder : PaintCounter {
      using PaintCounter::PaintCounter;
      QStringList closed;
      void stop_pointer_coordinates() override {
        closed << "coordinates";
        set_menu_check(351, false);
      }
      void hide_legend() override {
        closed << "legend";
        set_menu_check(1250, false);
      }
      void hide_curve_list() override { closed << "curves box"; }
    } recorder(test_app());
    const FrontendScope scope(recorder);
    QStringList& closed = recorder.closed;
    test_app().commands.add({Command::view_coordinates, true, &reopen_coordinates_probe, Usable::with_curves});
    test_app().commands.add({Command::view_legends, false, &reopen_legend_probe, Usable::with_curves});
    reopened_coordinates = reopened_legend = 0;
    int& paints = recorder.paints;

    set_menu_check(351, true);
    set_menu_check(1250, true);
    set_menu_check(1251, true);
    tool_windows_minimised(test_app());
    QCOMPARE(closed, (QStringList{"coordinates", "curves box", "legend"}));
    tool_windows_restored(test_app());
    QCOMPARE(reopened_coordinates, 1);
    QCOMPARE(reopened_legend, 1);
    QCOMPARE(paints, 1);  // the Curves box comes back with this drawing

    // A second restore without a minimise in between does nothing.
    tool_windows_restored(test_app());
    QCOMPARE(reopened_coordinates, 1);

    // Windows that were closed stay closed.
    closed.clear();
    set_menu_check(351, false);
    set_menu_check(1250, false);
    tool_windows_minimised(test_app());
    tool_windows_restored(test_app());
    QCOMPARE(closed, QStringList{"curves box"});
    QCOMPARE(reopened_coordinates, 1);
    QCOMPARE(reopened_legend, 1);

    // The same through the window's own state changes.
    closed.clear();
    set_menu_check(351, true);
    main_window()->setWindowState(Qt::WindowMinimized);
    QTRY_COMPARE(closed, (QStringList{"coordinates", "curves box"}));
    main_window()->setWindowState(Qt::WindowMaximized);
    QTRY_COMPARE(reopened_coordinates, 2);
    QCOMPARE(reopened_legend, 1);
    main_window()->setWindowState(Qt::WindowNoState);
    main_window()->resize(800, 600);

    set_menu_check(1251, true);
  }

  void welcome_box_cannot_be_dismissed_and_closes_by_itself() {
    bool open_after_escape = false, open_after_close = false, open_after_click = false, has_buttons = true;
    QString texts;
    auto acted = when_modal(
        [&](QDialog* d) {
          for (QLabel* l : d->findChildren<QLabel*>()) texts += l->text() + "|";
          has_buttons = !d->findChildren<QPushButton*>().isEmpty();
          QTest::keyClick(d, Qt::Key_Escape);
          open_after_escape = d->isVisible();
          QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
          open_after_click = d->isVisible();
          d->close();
          open_after_close = d->isVisible();
        },
        3000, /*close_if_left_open=*/false);
    QElapsedTimer clock;
    clock.start();
    show_welcome();
    const qint64 shown_for = clock.elapsed();
    QVERIFY(open_after_escape);
    QVERIFY(open_after_click);
    QVERIFY(open_after_close);
    QVERIFY(!has_buttons);
    QVERIFY(texts.contains("Version 1.8"));
    QVERIFY(!*acted);  // the test's actions did not close it
    // It closed by its own timer, not earlier.
    QVERIFY2(shown_for >= kWelcomeMilliseconds - 100, qPrintable(QString::number(shown_for)));
  }

  // Last, because it ends the program's run state.
  void quit_answered_yes_releases_and_asks_only_once() {
    add_points(4);
    dispatch_command(test_app(), 205);  // an open help window is released too
    int questions = 0;
    auto acted = when_modal([&](QDialog* d) {
      ++questions;
      QTest::mouseClick(dialog_control<QPushButton>(d, 6), Qt::LeftButton);
    });
    dispatch_command(test_app(), 2);
    QVERIFY(*acted);
    QCOMPARE(questions, 1);
    QVERIFY(test_app().quit_confirmed);
    QCOMPARE(store.x_values.capacity(), 0u);
    QCOMPARE(store.y_values.capacity(), 0u);
    QVERIFY(!help_window_shown());
    for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(w->objectName() != "HelpWindow");
    // The window now closes without a second question.
    QVERIFY(main_window()->close());
    QTest::qWait(100);
    QCOMPARE(questions, 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }
};

QTEST_MAIN(ShellMenu)
#include "shell_menu_test.moc"
