#pragma once
// ReportView: a report definition with its rows, usable without a widget.
// Program code reaches it through the report control (`dw_…`) or a
// `reportstore`; the calls are spelled as the program spells them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/types.h"
#include "report/model.h"
#include "report/rows.h"

namespace rt {

enum class SaveAsType { Text, ReportFile, WMF /* written as SVG */ };

// Why the last assignment of DataObject left the report empty.
enum class LoadStatus { Empty, Loaded, NotFound, Invalid };

// The clicked object of the click events: name and type of the topmost
// visible object, never null ("" and "band"/"background" outside objects).
struct Dwo {
    String name;
    String type;
};

class ReportView {
public:
    ReportView();
    ~ReportView();
    ReportView(const ReportView&) = delete;
    ReportView& operator=(const ReportView&) = delete;

    // --- Definition -----------------------------------------------------
    // A definition name ("d_12cm") is looked up among the program's report
    // definitions; a path (with "\" or "/" or a ".rvr" end) opens a report
    // file with its rows. "" empties the report. A failed load leaves the
    // report empty; loadStatus()/loadError() tell why.
    void setDataObject(const String& nameOrPath);
    const String& DataObject() const { return dataObject_; }
    LoadStatus loadStatus() const { return loadStatus_; }
    const String& loadError() const { return loadError_; }
    bool hasDefinition() const { return hasDefinition_; }
    const report::Definition& definition() const { return def_; }
    // Installs a parsed definition (and rows of a report file) directly.
    void setDefinition(report::Definition def, report::RowStore rows = report::RowStore());

    // --- Data -------------------------------------------------------------
    // 0 appends; the new row's number, -1 on failure (also when the row
    // would lie beyond the layout's reach, kMaxLayoutUnits).
    Long InsertRow(Long before);
    Integer DeleteRow(Long row);       // 0 deletes the current row
    Integer Reset();
    Long RowCount() const;
    Integer SetItem(Long row, const String& column, const String& value);
    Integer SetItem(Long row, Integer column, const String& value);
    Integer SetItem(Long row, const String& column, const Nullable<String>& value);
    Integer SetItem(Long row, const String& column, Double value);
    Integer SetItem(Long row, const String& column, const char* value) { return SetItem(row, column, String(value)); }
    Integer SetItem(Long row, Integer column, const char* value) { return SetItem(row, column, String(value)); }
    String GetItemString(Long row, const String& column) const;   // null: ""
    String GetItemString(Long row, Integer column) const;
    Nullable<String> GetItem(Long row, Integer column) const;     // null stays null
    // The first row in [start, end] whose column equals the literal value;
    // 0 when none; -1 on a bad column or range.
    Long Find(const String& column, const String& value, Long start, Long end) const;
    // The same with a condition of the form  column = 'literal'  (or "literal");
    // everything between the first quote and the last is compared literally.
    Long Find(const String& condition, Long start, Long end) const;
    Integer ScrollToRow(Long row);
    Long GetRow() const { return currentRow_; }
    Integer SetRow(Long row);
    // What becomes of a line's fields beyond the columns: dropped, or kept,
    // TABs and all, in the last column, so that a last column holding TABs
    // reads back as SaveAs wrote it.
    enum class ExtraFields { Dropped, IntoLastColumn };
    // Appends the lines of a TAB-separated CR LF text file; the number of
    // rows read, -1 when the file cannot be read or its rows would reach
    // past the layout (kMaxLayoutUnits), -4 on a value that a column cannot
    // take (nothing is appended in either case).
    Long ImportFile(const String& path);
    // The same with the text itself (UTF-8); all its rows are added at once.
    Long ImportString(std::string_view text, ExtraFields extra = ExtraFields::Dropped);
    Integer SaveAs(const String& path, SaveAsType type, Boolean headings = false);
    Integer Update() { return 1; }                 // no data source: nothing to store
    Integer SetTransObject(const rt::Object*) { return 1; }

    // --- Describe and Modify ---------------------------------------------
    String Describe(const String& expression) const;
    // "" on success; an error text when an assignment fails (nothing changes then).
    String Modify(const String& expression);

    // The object property chain: Object("pic_face")["filename"] = "…";
    // a missing object or attribute, or a value it cannot take, is a runtime error.
    class Attribute {
    public:
        operator String() const { return get(); }
        String get() const;
        Long asLong() const;
        Boolean asBoolean() const;
        Attribute& operator=(const String& value);
        Attribute& operator=(const char* value) { return *this = String(value); }
        Attribute& operator=(Long value) { return *this = std::to_string(value); }
        Attribute& operator=(Boolean value) { return *this = String(value ? "1" : "0"); }
    private:
        friend class ReportView;
        Attribute(ReportView* view, String path) : view_(view), path_(std::move(path)) {}
        ReportView* view_;
        String path_;
    };
    class ObjectRef {
    public:
        Attribute operator[](const String& attribute) const { return Attribute(view_, name_ + "." + attribute); }
    private:
        friend class ReportView;
        ObjectRef(ReportView* view, String name) : view_(view), name_(std::move(name)) {}
        ReportView* view_;
        String name_;
    };
    ObjectRef Object(const String& name);

    // --- View state (also through Describe/Modify "ReportView.…") -----------
    Integer zoom() const { return zoom_; }
    bool preview() const { return preview_; }
    Integer previewZoom() const { return previewZoom_; }
    bool previewRulers() const { return rulers_; }

    // --- Printing ----------------------------------------------------------
    // Prints the report as one job on the runtime's current printer.
    Integer Print();

    // --- For the renderer and the control --------------------------------
    const report::RowStore& rows() const { return rows_; }
    report::Definition& mutableDefinition() { return def_; }
    // Evaluated text of a compute object ("count(col for all)", "sum(col for all)").
    String computeValue(const report::ReportObject& object) const;
    // The text a column object shows in a row.
    // The text an object shows in a row, without a copy of a cell's value;
    // a computed value is kept in `computed`, which outlives the view.
    std::string_view displayText(const report::ReportObject& object, Long row, String& computed) const;
    // Listeners called after every change that needs a repaint or a
    // relayout; addChangeListener returns the id that removes it again.
    int addChangeListener(std::function<void()> listener);
    void removeChangeListener(int id);
    // What the last notification was about: rows and cells only, or more
    // (definition, attributes, zoom, preview) that a view lays out anew at once.
    enum class Change { Layout, Rows };
    void notify(Change change = Change::Layout);
    Change lastChange() const { return lastChange_; }
    // Called by ScrollToRow with the row to bring into view.
    std::function<void(Long)> scrolledToRow;
    // Checks a value for a column (number columns take numbers only).
    bool acceptsValue(Integer column, const String& value) const;
    // Serialised definition (and rows) in the report file format.
    String serialize(bool withRows) const;

private:
    friend class Attribute;
    String describeOne(const String& path) const;
    // What describeOne answers, with the answers "!" (no such attribute) and
    // "?" (unset) kept apart from values: Missing, Unset or Found in `out`.
    enum class Described { Missing, Unset, Found };
    Described describeValue(const String& path, String& out) const;
    String assign(const String& path, const String& value, bool apply); // "" or an error
    // Makes all the assignments or none: each is checked, and the band
    // heights they leave pass their gate, before any is made. "" or an error.
    struct Assignment {
        String path, value;
    };
    String assignAll(const std::vector<Assignment>& list);
    int columnIndex(const String& column) const;
    String computeAggregate(const report::ReportObject& object) const;
    void clear();

    report::Definition def_;
    bool hasDefinition_ = false;
    report::RowStore rows_;
    String dataObject_;
    LoadStatus loadStatus_ = LoadStatus::Empty;
    String loadError_;
    Long currentRow_ = 0;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    Change lastChange_ = Change::Layout;
    // Computed values by their expression while nothing changes: a grid's
    // sum below 100,000 rows is taken once, not at every repaint.
    mutable std::map<String, String> computed_;
    int nextListener_ = 1;
    Integer zoom_ = 100;
    bool preview_ = false;
    Integer previewZoom_ = 100;
    bool rulers_ = false;
};

// The non-visual report store: a definition with its embedded rows.
class ReportStore : public Object {
public:
    explicit ReportStore(Object* parent = nullptr) : rt::Object("reportstore", "reportstore", parent) {}
    ObjectType TypeOf() const override { return ObjectType::ReportStore; }
    void setDataObject(const String& name) { view_.setDataObject(name); }
    const String& DataObject() const { return view_.DataObject(); }
    Long RowCount() const { return view_.RowCount(); }
    Long Find(const String& condition, Long start, Long end) const { return view_.Find(condition, start, end); }
    String GetItemString(Long row, const String& column) const { return view_.GetItemString(row, column); }
    String GetItemString(Long row, Integer column) const { return view_.GetItemString(row, column); }
    ReportView& view() { return view_; }
private:
    ReportView view_;
};

namespace report {
// Quotes a value for a Modify expression: 'text' with the quote and the
// escape character "~" escaped, so that the attribute receives the text
// exactly.
String quoteValue(const String& text);
// Where definitions are looked up by name (default: "reports" in the program folder).
void setDefinitionFolder(const String& localFolder);
String definitionFolder();
} // namespace report

} // namespace rt
