/*
 * A line edit beside a browse button that fills the edit from a caller-supplied callback; it
 * remembers whether the shown name came from that callback, which any hand edit or setFileName
 * clears, and fileName() adds the default suffix.
 */
#include "templates/FileNameBox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace tamsel {

FileNameBox::FileNameBox(const char* name, std::function<QString()> browse, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(objectName() + QStringLiteral("Edit"));
    m_browse = new QToolButton(this);
    m_browse->setText(QStringLiteral("…"));
    m_browse->setToolTip(tr("Browse"));
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    connect(m_edit, &QLineEdit::textChanged, this, &FileNameBox::changed);
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_fromDialog = false; });
    connect(m_browse, &QToolButton::clicked, this, [this, browse = std::move(browse)] {
        const QString chosen = browse();
        if (chosen.isEmpty()) return;
        m_edit->setText(chosen);
        // Set after setText, so handlers connected directly to changed still see the earlier
        // value.
        m_fromDialog = true;
    });
}

QString FileNameBox::fileName() const {
    const QString name = m_edit->text().trimmed();
    // A project saved without its suffix is missed by every open dialog's filter.
    if (name.isEmpty() || m_suffix.isEmpty() || name.endsWith(QLatin1Char('/')) ||
        QFileInfo(name).suffix().compare(m_suffix, Qt::CaseInsensitive) == 0)
        return name;
    return name + QLatin1Char('.') + m_suffix;
}

void FileNameBox::setFileName(const QString& name) {
    m_edit->setText(name);
    m_fromDialog = false;
}

} // namespace tamsel
