#pragma once
// Finds a window's control, menu entry, context menu or secondary window by
// its object name, as the window's tests and benchmarks reach them. Exactly
// one child of `parent` must carry the name and be of type `Child`; anything
// else (none, one of another type only, two) stops the program with a
// message that names what was asked for, so a renamed or retyped control
// fails loudly instead of handing back a null pointer.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace pf::test {

template <typename Child> Child* child(const QObject& parent, const QString& name) {
    Child* found = nullptr;
    QByteArray others;
    for (QObject* object : parent.findChildren<QObject*>(name)) {
        if (auto* typed = dynamic_cast<Child*>(object)) {
            if (found)
                qFatal("child \"%s\": more than one of the type asked for", qPrintable(name));
            found = typed;
        } else {
            others += QByteArray(" ") + object->metaObject()->className();
        }
    }
    if (!found)
        qFatal("child \"%s\": none of the type asked for (of that name:%s)", qPrintable(name),
               others.isEmpty() ? " none" : others.constData());
    return found;
}

} // namespace pf::test
