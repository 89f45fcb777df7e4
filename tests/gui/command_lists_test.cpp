// The program's command lists: each area hands out its own list, so a number
// claimed by two areas would silently run only one of their handlers.
#include <QtTest>
#include <map>

#include "app/program_parts.h"

using namespace tessel;

class CommandListsTest : public QObject {
  Q_OBJECT

 private slots:
  void every_number_belongs_to_one_list_and_has_a_handler() {
    const std::vector<CommandList> lists = program_command_lists();
    QVERIFY(lists.size() > 10);
    std::map<int, std::size_t> owner;  // number -> index of the list claiming it
    for (std::size_t i = 0; i < lists.size(); ++i) {
      QVERIFY2(!lists[i].empty(), qPrintable(QString("list %1 is empty").arg(i)));
      for (const CommandEntry& entry : lists[i]) {
        QVERIFY2(entry.handler, qPrintable(QString("command %1 has no handler").arg(number(entry.id))));
        const auto [it, added] = owner.emplace(number(entry.id), i);
        QVERIFY2(added, qPrintable(QString("command %1 is in lists %2 and %3").arg(number(entry.id)).arg(it->second).arg(i)));
      }
    }
    const CommandTable table = program_command_table();
    for (const auto& [id, list] : owner) {
      const CommandEntry* entry = table.find(id);
      QVERIFY(entry);
      QCOMPARE(number(entry->id), id);
    }
    QVERIFY(!table.find(0));
  }

  void a_command_added_later_replaces_the_listed_one() {
    CommandTable table = program_command_table();
    const CommandEntry* listed = table.find(2);
    QVERIFY(listed && listed->handler);
    const CommandHandler probe = [](App&) {};
    table.add({Command::exit, true, probe});
    QVERIFY(table.find(2)->handler == probe);
    QVERIFY(table.find(2)->guard);
  }
};

QTEST_MAIN(CommandListsTest)
#include "command_lists_test.moc"
