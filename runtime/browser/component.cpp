/*
 * Maps a class name or class id to a hosted widget and dispatches late-bound calls on it.
 * createComponent builds an HtmlBrowser for the known browser names; invokeComponent looks the
 * method up in a fixed table and checks its argument count before calling it.
 */
#include "browser/component.h"

#include <QString>

#include "browser/html_browser.h"
#include "core/object.h"

namespace rt::browser {

namespace {

QString normalised(const std::string& name)
{
    // Example: " {ABC} " trims to "{ABC}", lowercases, and loses its braces to become "abc";
    // spaces inside the braces would stay.
    QString n = QString::fromStdString(name).trimmed().toLower();
    if (n.startsWith('{') && n.endsWith('}'))
        n = n.mid(1, n.size() - 2);
    return n;
}

bool isBrowserClass(const QString& name)
{
    return name == "shell.explorer.2" || name == "shell.explorer" || name == "8856f961-340a-11d0-a96b-00c04fd705a2";
}

} // namespace

QWidget* createComponent(const std::string& classOrClsid, QWidget* parent)
{
    if (isBrowserClass(normalised(classOrClsid)))
        return new HtmlBrowser(parent);
    return nullptr;
}

String invokeComponent(QWidget* component, const std::string& method, const std::vector<String>& args)
{
    struct Member {
        const char* name;
        size_t arguments;
        String (*call)(HtmlBrowser&, const std::vector<String>&);
    };
    static const Member members[] = {
        {"navigate", 1, [](HtmlBrowser& b, const std::vector<String>& a) { b.Navigate(a[0]); return String(); }},
        {"goback", 0, [](HtmlBrowser& b, const std::vector<String>&) { b.GoBack(); return String(); }},
        {"goforward", 0, [](HtmlBrowser& b, const std::vector<String>&) { b.GoForward(); return String(); }},
        {"refresh", 0, [](HtmlBrowser& b, const std::vector<String>&) { b.Refresh(); return String(); }},
        {"stop", 0, [](HtmlBrowser& b, const std::vector<String>&) { b.Stop(); return String(); }},
        {"locationurl", 0, [](HtmlBrowser& b, const std::vector<String>&) { return b.LocationURL(); }},
        {"locationname", 0, [](HtmlBrowser& b, const std::vector<String>&) { return b.LocationName(); }},
    };
    const std::string failure = "Error calling external object function " + method;
    // A widget that createComponent did not make as a browser fails the cast.
    auto* browser = qobject_cast<HtmlBrowser*>(component);
    if (!browser)
        throw RuntimeError(failure + ": no component");
    // Method names are trimmed and lowercased but keep any braces.
    const QString name = QString::fromStdString(method).trimmed().toLower();
    for (const Member& m : members) {
        if (name != QLatin1String(m.name))
            continue;
        // The count must match exactly, so navigate always finds a[0].
        if (args.size() != m.arguments)
            throw RuntimeError(failure + ": wrong number of arguments");
        return m.call(*browser, args);
    }
    // Reached when no table entry matched the name.
    throw RuntimeError(failure);
}

} // namespace rt::browser
