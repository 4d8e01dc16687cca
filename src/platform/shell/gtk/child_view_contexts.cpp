/*
 * Hands out one WebKit context per data folder: it is built and set up for downloads on its first
 * request, then cached for the run.
 */
#include "platform/shell/gtk/child_view_contexts.h"

#include "platform/shell/gtk/gtk_downloads.h"
#include "platform/shell/gtk/web_contexts.h"

namespace kavrion::shell {

ChildViewContexts::ChildViewContexts(files::Files& files)
    : m_files(files)
{
}

WebKitWebContext* ChildViewContexts::for_folder(std::filesystem::path const& folder)
{
    if (auto found = m_contexts.find(folder); found != m_contexts.end())
        return found->second.get();
    auto context = context_for_data_folder(m_files, folder);
    save_downloads_of(m_files, context.get());
    // Taken before the move; the map then holds this reference, so callers get a borrowed pointer.
    WebKitWebContext* raw = context.get();
    m_contexts.emplace(folder, std::move(context));
    return raw;
}

}
