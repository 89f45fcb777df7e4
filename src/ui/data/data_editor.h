#pragma once
// The data editor: a modal dialog "Editor" with one multi-line edit field and
// the menu "EditEnglish". Plot turns the text into a new curve named
// "QZD.tmp" through the data file reader; Save writes the text exactly as
// shown; Print sends it to the default printer.
#include <string>

class QDialog;
class QPlainTextEdit;

namespace tessel {

struct CurveStore;
struct GraphSession;

// The name the curve that Plot adds is given.
constexpr const char* kEditorSetName = "QZD.tmp";

// What the editor opens with: a text (a curve's points, or nothing for new
// data), or the file at a path.
enum class EditorOpens { text, file };

// Runs the editor modally on `text_or_path` ("Error reading file" and an
// empty editor when the file cannot be read). True when Plot added a curve
// to `graph`; the graph is then redrawn once the editor has closed.
bool run_editor(GraphSession& graph, EditorOpens opens, const std::string& text_or_path);

// The editor while it is open (nullptr otherwise), its edit field, and its
// menu commands by number (2000 Plot, 2001 Cut, 2002 Copy, 2003 Clear,
// 2004 Paste, 2005 Save, 2006 Print, 2 Quit).
QDialog* open_editor();
QPlainTextEdit* open_editor_field();
void editor_command(int id);

// The editor's text of the selected points: x, two spaces, y per line, each
// value written so that it reads back exactly.
std::string selected_points_text(const CurveStore& store);

}  // namespace tessel
