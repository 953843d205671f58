#pragma once

#include <VelkCommon/Export.h>

#include <map>
#include <string>
#include <vector>

/// Helpers for headers and addresses. They throw nothing but `std::bad_alloc`. Any thread.
namespace WebUtils {

/// Orders header names, ignoring the case of ASCII letters and independently of the locale.
struct VELKCOMMON_EXPORT HeaderNameCompare
{
    /// `left` comes before `right`.
    bool operator()(const std::string& left, const std::string& right) const;
};

/// Follows redirects and returns the final address, whatever its HTTP status; `url` itself when there is
/// no redirect. Empty when the final address cannot be reached, or a redirect leads where Curl does not
/// follow. Asks with HEAD, and with GET if HEAD gets an error or no answer. Each takes at most 30 s.
VELKCOMMON_EXPORT std::string getUrlAfterRedirects(const std::string& url);

/// The same, and says why the result is empty: `reason` and `code` as for Curl::download_to_location().
VELKCOMMON_EXPORT std::string getUrlAfterRedirects(const std::string& url, std::string& reason, unsigned int& code);

/// Replaces `out` by the names and values of a header block. A name that occurs several times keeps all
/// its values in order. Values come without the blanks around them.
///
/// Lines may end with CRLF or LF. A line that begins with a blank or tab continues the value before it,
/// joined by one blank. Names come without the blanks around them. The status line, lines without a colon
/// and lines without a name are skipped. Time and memory grow linearly with the block.
VELKCOMMON_EXPORT void parseReturnHeader(const std::string& header,
                                         std::map<std::string, std::vector<std::string>, HeaderNameCompare>& out);

/// `text` with the user's name and password taken out of every address in it, for people and logs:
/// "https://user:secret@host/a" becomes "https://host/a". All else stays as it is. A transfer needs the address with
/// them.
///
/// An address begins with a scheme of two letters or more and "://". A password may hold anything that an address may,
/// blanks and "@" too. Where the text before the first "/", "?" or "#" can be no host with its port, as in
/// "https://user:sec/ret@host", all is taken out up to the last "@" before a blank. Time and memory grow linearly with
/// the text.
VELKCOMMON_EXPORT std::string withoutUserInfo(const std::string& text);

}  // namespace WebUtils
