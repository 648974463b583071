// DOS file, drive, search and time services over the game and disc directories.
#include "platform/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/platform_internal.h"
#include "platform/printer_internal.h"

namespace vlm2::platform {

namespace fs = std::filesystem;

namespace {

constexpr int FIRST_HANDLE = 5;
constexpr int MAX_OPEN_FILES = 40;
constexpr std::size_t MAX_PATH_LENGTH = 127;
constexpr std::size_t MAX_SEARCHES = 16;
constexpr std::uint32_t SEARCH_MAGIC = 0x564C4D32;  // "VLM2"

struct Search {
    std::uint32_t id = 0;
    std::vector<DosFindData> entries;
    std::size_t next = 0;
};

struct State {
    std::array<fs::path, 27> drives;  // 1..26
    int current = 3;
    std::array<int, MAX_OPEN_FILES> fds;
    std::vector<Search> searches;
    std::uint32_t next_search_id = 1;
    int last_error = DOS_OK;
    CriticalErrorHandler critical = nullptr;
    State() { fds.fill(-1); }
};

State& state() {
    static State s;
    return s;
}

int fail(int error) {
    state().last_error = error;
    return -1;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool is_printer_name(std::string_view name) {
    const std::string base = upper(name.substr(0, name.find('.')));
    return base == "PRN" || base == "LPT1";
}

// dir and one name in it as a host path string.
std::string join(const std::string& dir, std::string_view name) {
    std::string out;
    out.reserve(dir.size() + 1 + name.size());
    out = dir;
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

// An entry of dir whose name equals name without regard to case (an exact
// match first), with the entry's own status in st (a link's, not what it
// points at; all zero when it cannot be read). Empty when there is none.
std::string find_entry(const std::string& dir, const std::string& name, struct stat& st) {
    if (::lstat(join(dir, name).c_str(), &st) == 0) return name;
    std::memset(&st, 0, sizeof st);
    const std::string wanted = lower(name);
    std::string found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string n = e.path().filename().string();
        if (lower(n) == wanted && (found.empty() || n < found)) found = n;
    }
    if (!found.empty() && ::lstat(join(dir, found).c_str(), &st) != 0) std::memset(&st, 0, sizeof st);
    return found;
}

// Whether p, with every link in it followed, lies in root (with its links
// followed).
bool inside(const fs::path& root, const fs::path& p) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path c = fs::weakly_canonical(p, ec);
    if (ec) return false;
    auto ri = r.begin();
    auto ci = c.begin();
    for (; ri != r.end(); ++ri, ++ci) {
        if (ci == c.end() || *ri != *ci) return false;
    }
    return true;
}

struct Resolved {
    int error = DOS_OK;
    bool printer = false;
    bool exists = false;
    bool directory = false;  // an existing entry that is (or links to) a directory
    fs::path host;
};

// Resolves a DOS path; with directory_only, the whole path names a directory
// (a search's folder) and "" is the drive's root.
//
// Each name is looked up by its own status (lstat), so a link is seen as a
// link. Where no entry on the way is a link, the host path is the drive's
// directory with plain names below it, and so lies inside it; only a path
// with a link in it is followed to its end and compared with the drive's
// directory (links that stay inside are allowed, any other is refused).
Resolved resolve(std::string_view path, bool directory_only = false) {
    State& s = state();
    Resolved r;
    if (path.size() > MAX_PATH_LENGTH || (!directory_only && path.empty())) {
        r.error = path.empty() ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
        return r;
    }
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (c < 32 || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"' || (c == ':' && i != 1)) {
            r.error = DOS_PATH_NOT_FOUND;
            return r;
        }
    }
    if (!path.empty() && path[0] == '/') {  // a host absolute path
        r.error = DOS_ACCESS_DENIED;
        return r;
    }
    int drive = s.current;
    if (path.size() >= 2 && path[1] == ':') {
        const int letter = std::toupper(static_cast<unsigned char>(path[0]));
        if (letter < 'A' || letter > 'Z') {
            r.error = DOS_INVALID_DRIVE;
            return r;
        }
        drive = letter - 'A' + 1;
        path.remove_prefix(2);
    }
    const fs::path& root = s.drives[drive];
    if (root.empty()) {
        r.error = DOS_INVALID_DRIVE;
        return r;
    }
    struct stat st {};
    if (::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        // The drive is not ready: DOS asks the critical-error handler, whose
        // answer (always Fail in the game) makes the call fail.
        if (s.critical) s.critical(drive - 1, 2);
        r.error = DOS_FAIL_ON_CRITICAL_ERROR;
        return r;
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            r.error = DOS_ACCESS_DENIED;
            return r;
        }
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    if (!directory_only && parts.empty()) {
        r.error = DOS_FILE_NOT_FOUND;
        return r;
    }
    if (!directory_only && is_printer_name(parts.back())) {
        r.printer = true;
        return r;
    }
    std::string cur = root.native();
    bool linked = false;  // some entry on the way is a link
    const std::size_t walk = directory_only ? parts.size() : parts.size() - 1;
    for (std::size_t i = 0; i < walk; ++i) {
        const std::string entry = find_entry(cur, parts[i], st);
        if (entry.empty()) {
            r.error = DOS_PATH_NOT_FOUND;
            return r;
        }
        cur = join(cur, entry);
        if (S_ISLNK(st.st_mode)) {
            linked = true;
            if (::stat(cur.c_str(), &st) != 0) std::memset(&st, 0, sizeof st);
        }
        if (!S_ISDIR(st.st_mode)) {
            r.error = DOS_PATH_NOT_FOUND;
            return r;
        }
    }
    if (linked && !inside(root, cur)) {
        r.error = DOS_ACCESS_DENIED;
        return r;
    }
    if (directory_only) {
        r.host = cur;
        r.exists = true;
        r.directory = true;
        return r;
    }
    const std::string entry = find_entry(cur, parts.back(), st);
    if (entry.empty()) {
        r.host = join(cur, lower(parts.back()));
        return r;
    }
    r.host = join(cur, entry);
    r.exists = true;
    if (S_ISLNK(st.st_mode)) {
        linked = true;
        if (::stat(r.host.c_str(), &st) != 0) std::memset(&st, 0, sizeof st);
    }
    r.directory = S_ISDIR(st.st_mode);
    if (linked && !inside(root, r.host)) {
        r.error = DOS_ACCESS_DENIED;
        r.host.clear();
    }
    return r;
}

int add_handle(int fd) {
    State& s = state();
    for (int i = 0; i < MAX_OPEN_FILES; ++i) {
        if (s.fds[i] < 0) {
            s.fds[i] = fd;
            s.last_error = DOS_OK;
            return FIRST_HANDLE + i;
        }
    }
    ::close(fd);
    return fail(DOS_TOO_MANY_OPEN_FILES);
}

int fd_of(int handle) {
    const int i = handle - FIRST_HANDLE;
    if (i < 0 || i >= MAX_OPEN_FILES) return -1;
    return state().fds[i];
}

int open_host(const Resolved& r, int flags) {
    if (r.error != DOS_OK) return fail(r.error);
    if (r.printer) {
        const int fd = detail::printer_open_fd();
        return fd < 0 ? fail(DOS_ACCESS_DENIED) : add_handle(fd);
    }
    if (r.directory) return fail(DOS_ACCESS_DENIED);
    if (!r.exists && !(flags & O_CREAT)) return fail(DOS_FILE_NOT_FOUND);
    const int fd = ::open(r.host.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(errno == ENOENT ? DOS_PATH_NOT_FOUND : DOS_ACCESS_DENIED);
    return add_handle(fd);
}

constexpr int NOT_TAKEN = -2;

// An existing file named by a plain name (no drive, no folder) in the
// current drive's directory, opened at once: the common case, and the one
// the season opens its match file by every match day. The open does not
// follow a link, the opened entry must not be a directory (which also
// leaves "." and ".." to the full resolution), and an open that succeeds
// shows the drive's directory is there, so the drive-not-ready test could
// not have failed: a handle given here is the one the full resolution would
// give, for a third of its system calls. Anything else - a name in another
// case, a link, a directory, a missing file or drive - is NOT_TAKEN, and the
// full resolution runs as if this had not been tried (a failed open changes
// nothing).
int open_plain_name(std::string_view path, int flags) {
    if (path.empty() || path.size() > MAX_PATH_LENGTH) return NOT_TAKEN;
    for (const char ch : path) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 32 || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"' || c == ':' || c == '\\' ||
            c == '/')
            return NOT_TAKEN;
    }
    if (is_printer_name(path)) return NOT_TAKEN;
    const fs::path& root = state().drives[state().current];
    if (root.empty()) return NOT_TAKEN;
    const int fd = ::open(join(root.native(), path).c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return NOT_TAKEN;
    // A directory cannot be opened for writing (the open fails), so only a
    // read-only handle needs looking at.
    struct stat st {};
    if (flags == O_RDONLY && (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(fd);
        return NOT_TAKEN;
    }
    return add_handle(fd);
}

// A host file name as a DOS 8.3 name in upper case; empty when it is none.
std::string dos_name(const std::string& host) {
    static constexpr std::string_view allowed = "!#$%&'()-@^_`{}~";
    const std::size_t dot = host.find('.');
    const std::string base = host.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : host.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return {};
    if (dot != std::string::npos && ext.empty()) return {};
    for (char c : base + ext) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && allowed.find(c) == std::string_view::npos) return {};
    }
    return upper(host);
}

// A name or a pattern in the 11-character form of a directory entry: eight
// characters of name and three of extension, blank-padded; "*" fills the
// rest of its field with "?".
std::array<char, 11> fcb_form(const std::string& name) {
    std::array<char, 11> out;
    out.fill(' ');
    const std::size_t dot = name.find('.');
    const std::string parts[2] = {name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot + 1)};
    const int offsets[2] = {0, 8};
    const int widths[2] = {8, 3};
    for (int f = 0; f < 2; ++f) {
        for (int i = 0; i < widths[f] && i < static_cast<int>(parts[f].size()); ++i) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[f][i])));
            if (c == '*') {
                for (int j = i; j < widths[f]; ++j) out[offsets[f] + j] = '?';
                break;
            }
            out[offsets[f] + i] = c;
        }
    }
    return out;
}

bool fcb_match(const std::array<char, 11>& pattern, const std::array<char, 11>& name) {
    for (int i = 0; i < 11; ++i) {
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

void dos_stamp(std::time_t t, std::uint16_t& time, std::uint16_t& date) {
    std::tm tm{};
    localtime_r(&t, &tm);
    const int year = std::clamp(tm.tm_year + 1900, 1980, 2107);
    time = static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
    date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
}

bool next_from(DosFindData& data) {
    State& s = state();
    std::uint32_t magic, id;
    std::memcpy(&magic, data.reserved, 4);
    std::memcpy(&id, data.reserved + 4, 4);
    if (magic != SEARCH_MAGIC) return false;
    for (Search& search : s.searches) {
        if (search.id != id) continue;
        if (search.next >= search.entries.size()) return false;
        const DosFindData& e = search.entries[search.next++];
        std::memcpy(&data.attributes, &e.attributes, sizeof data - sizeof data.reserved);
        return true;
    }
    return false;
}

}  // namespace

namespace detail {

void reset_dos() {
    State& s = state();
    for (int& fd : s.fds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    for (fs::path& d : s.drives) d.clear();
    s.searches.clear();
    s.last_error = DOS_OK;
    s.critical = nullptr;
    s.current = 3;
    s.drives[3] = game_directory();
    // The disc drive is the letter in cd.cfg.
    struct stat st {};
    const std::string cfg = find_entry(game_directory().native(), "cd.cfg", st);
    if (!game_directory().empty() && !cfg.empty()) {
        if (std::FILE* f = std::fopen((game_directory() / cfg).c_str(), "rb")) {
            const int c = std::fgetc(f);
            std::fclose(f);
            const int letter = c == EOF ? 0 : std::toupper(c);
            if (letter >= 'A' && letter <= 'Z' && letter != 'C') s.drives[letter - 'A' + 1] = disc_directory();
        }
    }
}

}  // namespace detail

DosVersion dos_version() { return DosVersion{6, 22}; }

int dos_current_drive() { return state().current; }

int dos_set_current_drive(int drive) {
    State& s = state();
    if (drive >= 1 && drive <= 26 && !s.drives[drive].empty()) s.current = drive;
    return 26;
}

void dos_map_drive(int drive, const fs::path& dir) {
    if (drive >= 1 && drive <= 26) state().drives[drive] = dir;
}

bool dos_drive_mapped(int drive) { return drive >= 1 && drive <= 26 && !state().drives[drive].empty(); }

int dos_open(std::string_view path, int mode) {
    static constexpr int flags[3] = {O_RDONLY, O_WRONLY, O_RDWR};
    if (mode < 0 || (mode & 7) > 2) return fail(DOS_INVALID_ACCESS);
    const int plain = open_plain_name(path, flags[mode & 7]);
    if (plain != NOT_TAKEN) return plain;
    return open_host(resolve(path), flags[mode & 7]);
}

int dos_create(std::string_view path) { return open_host(resolve(path), O_RDWR | O_CREAT | O_TRUNC); }

std::int32_t dos_read(int handle, void* buffer, std::uint32_t count) {
    const int fd = fd_of(handle);
    if (fd < 0) return fail(DOS_INVALID_HANDLE);
    std::uint32_t done = 0;
    auto* p = static_cast<std::uint8_t*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(fd, p + done, std::min<std::uint32_t>(count - done, 1u << 30));
        if (n < 0) return fail(DOS_ACCESS_DENIED);
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    state().last_error = DOS_OK;
    return static_cast<std::int32_t>(std::min<std::uint32_t>(done, INT32_MAX));
}

std::int32_t dos_write(int handle, const void* buffer, std::uint32_t count) {
    const int fd = fd_of(handle);
    if (fd < 0) return fail(DOS_INVALID_HANDLE);
    if (count == 0) {  // DOS: a write of nothing truncates at the position
        const off_t pos = ::lseek(fd, 0, SEEK_CUR);
        if (pos >= 0 && ::ftruncate(fd, pos) != 0 && errno != EINVAL) return fail(DOS_ACCESS_DENIED);
        state().last_error = DOS_OK;
        return 0;
    }
    std::uint32_t done = 0;
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(fd, p + done, std::min<std::uint32_t>(count - done, 1u << 30));
        if (n <= 0) return done ? static_cast<std::int32_t>(done) : fail(DOS_ACCESS_DENIED);
        done += static_cast<std::uint32_t>(n);
    }
    state().last_error = DOS_OK;
    return static_cast<std::int32_t>(std::min<std::uint32_t>(done, INT32_MAX));
}

std::int32_t dos_seek(int handle, std::int32_t offset, int origin) {
    const int fd = fd_of(handle);
    if (fd < 0) return fail(DOS_INVALID_HANDLE);
    static constexpr int whence[3] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return fail(DOS_INVALID_ACCESS);
    const off_t pos = ::lseek(fd, offset, whence[origin]);
    if (pos < 0 || pos > INT32_MAX) return fail(DOS_ACCESS_DENIED);
    state().last_error = DOS_OK;
    return static_cast<std::int32_t>(pos);
}

std::int32_t dos_read_at(int handle, std::int32_t offset, void* buffer, std::uint32_t count) {
    const int fd = fd_of(handle);
    if (fd < 0) return fail(DOS_INVALID_HANDLE);
    if (offset < 0) return fail(DOS_ACCESS_DENIED);  // as a seek before the start
    std::uint32_t done = 0;
    auto* p = static_cast<std::uint8_t*>(buffer);
    while (done < count) {
        const ssize_t n = ::pread(fd, p + done, std::min<std::uint32_t>(count - done, 1u << 30),
                                  static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0) return fail(DOS_ACCESS_DENIED);
        if (n == 0) break;
        done += static_cast<std::uint32_t>(n);
    }
    state().last_error = DOS_OK;
    return static_cast<std::int32_t>(std::min<std::uint32_t>(done, INT32_MAX));
}

bool dos_close(int handle) {
    const int i = handle - FIRST_HANDLE;
    if (fd_of(handle) < 0) return fail(DOS_INVALID_HANDLE), false;
    ::close(state().fds[i]);
    state().fds[i] = -1;
    state().last_error = DOS_OK;
    return true;
}

bool dos_delete(std::string_view path) {
    const Resolved r = resolve(path);
    if (r.error != DOS_OK) return fail(r.error), false;
    if (r.printer || !r.exists || r.directory) {
        return fail(r.exists || r.printer ? DOS_ACCESS_DENIED : DOS_FILE_NOT_FOUND), false;
    }
    if (::unlink(r.host.c_str()) != 0) return fail(DOS_ACCESS_DENIED), false;
    state().last_error = DOS_OK;
    return true;
}

std::FILE* dos_fopen(std::string_view path, const char* mode) {
    if (!mode || !*mode) return fail(DOS_INVALID_ACCESS), nullptr;
    const Resolved r = resolve(path);
    if (r.error != DOS_OK) return fail(r.error), nullptr;
    if (r.printer) {
        const int fd = detail::printer_open_fd();
        std::FILE* f = fd < 0 ? nullptr : fdopen(fd, "ab");
        if (!f && fd >= 0) ::close(fd);
        return f ? f : (fail(DOS_ACCESS_DENIED), nullptr);
    }
    if (r.directory) return fail(DOS_ACCESS_DENIED), nullptr;
    if (!r.exists && mode[0] == 'r') return fail(DOS_FILE_NOT_FOUND), nullptr;
    std::FILE* f = std::fopen(r.host.c_str(), mode);
    if (!f) return fail(errno == ENOENT ? DOS_PATH_NOT_FOUND : DOS_ACCESS_DENIED), nullptr;
    state().last_error = DOS_OK;
    return f;
}

int dos_handle_is_remote(int handle) {
    const int fd = fd_of(handle);
    if (fd < 0) return fail(DOS_INVALID_HANDLE);
    // The file systems a network drive is mounted with.
    static constexpr unsigned long NETWORK_FILE_SYSTEMS[] = {
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x564C,      // NCP
        0x5346414F,  // AFS
        0x73757245,  // Coda
        0x00C36400,  // Ceph
        0x01021997,  // 9P
    };
    struct statfs st {};
    state().last_error = DOS_OK;
    if (::fstatfs(fd, &st) != 0) return 0;
    const auto type = static_cast<unsigned long>(st.f_type) & 0xFFFFFFFFul;
    return std::find(std::begin(NETWORK_FILE_SYSTEMS), std::end(NETWORK_FILE_SYSTEMS), type) !=
                   std::end(NETWORK_FILE_SYSTEMS)
               ? 1
               : 0;
}

bool dos_get_file_time(int handle, std::uint16_t& time, std::uint16_t& date) {
    const int fd = fd_of(handle);
    if (fd < 0) return fail(DOS_INVALID_HANDLE), false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(DOS_ACCESS_DENIED), false;
    dos_stamp(st.st_mtime, time, date);
    state().last_error = DOS_OK;
    return true;
}

bool dos_set_file_time(int handle, std::uint16_t time, std::uint16_t date) {
    const int fd = fd_of(handle);
    if (fd < 0) return fail(DOS_INVALID_HANDLE), false;
    // The packed stamp is local time to two seconds, as dos_stamp reads it.
    std::tm tm{};
    tm.tm_year = (date >> 9) + 80;
    tm.tm_mon = ((date >> 5) & 15) - 1;
    tm.tm_mday = date & 31;
    tm.tm_hour = time >> 11;
    tm.tm_min = (time >> 5) & 63;
    tm.tm_sec = (time & 31) * 2;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return fail(DOS_ACCESS_DENIED), false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, {t, 0}};
    if (::futimens(fd, times) != 0) return fail(DOS_ACCESS_DENIED), false;
    state().last_error = DOS_OK;
    return true;
}

fs::path dos_host_path(std::string_view path) {
    const Resolved r = resolve(path);
    if (r.error != DOS_OK) return {};
    if (r.printer) return detail::printer_path();
    return r.host;
}

int dos_last_error() { return state().last_error; }

int dos_find_first(std::string_view pattern, std::uint8_t attributes, DosFindData& data) {
    State& s = state();
    std::memset(&data, 0, sizeof data);
    const std::size_t slash = pattern.find_last_of("\\/:");
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : pattern.substr(0, slash + 1);
    std::string name(slash == std::string_view::npos ? pattern : pattern.substr(slash + 1));
    if (name.empty()) name = "*.*";
    const Resolved dir = resolve(folder, true);
    if (dir.error != DOS_OK) return s.last_error = dir.error;
    const std::array<char, 11> wanted = fcb_form(name);

    Search search;
    search.id = s.next_search_id++;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir.host, ec)) {
        const std::string dn = dos_name(e.path().filename().string());
        if (dn.empty() || !fcb_match(wanted, fcb_form(dn))) continue;
        const bool is_dir = e.is_directory(ec);
        if (is_dir && !(attributes & DOS_ATTR_DIRECTORY)) continue;
        if (!is_dir && !e.is_regular_file(ec)) continue;
        struct stat st {};
        if (::stat(e.path().c_str(), &st) != 0) continue;
        DosFindData entry{};
        entry.attributes = is_dir ? DOS_ATTR_DIRECTORY : DOS_ATTR_ARCHIVE;
        dos_stamp(st.st_mtime, entry.time, entry.date);
        entry.size = is_dir ? 0 : static_cast<std::uint32_t>(std::min<off_t>(st.st_size, UINT32_MAX));
        std::memcpy(entry.name, dn.c_str(), dn.size() + 1);
        search.entries.push_back(entry);
    }
    std::sort(search.entries.begin(), search.entries.end(),
              [](const DosFindData& a, const DosFindData& b) { return std::strcmp(a.name, b.name) < 0; });
    if (search.entries.empty()) return s.last_error = DOS_NO_MORE_FILES;
    if (s.searches.size() >= MAX_SEARCHES) s.searches.erase(s.searches.begin());  // the oldest goes
    s.searches.push_back(std::move(search));
    std::memcpy(data.reserved, &SEARCH_MAGIC, 4);
    std::memcpy(data.reserved + 4, &s.searches.back().id, 4);
    next_from(data);
    return s.last_error = DOS_OK;
}

int dos_find_next(DosFindData& data) {
    State& s = state();
    if (next_from(data)) return s.last_error = DOS_OK;
    return s.last_error = DOS_NO_MORE_FILES;
}

DosTime dos_get_time() {
    const std::int64_t h = detail::time_of_day_read_us() / 10'000;
    return DosTime{static_cast<int>(h / 360'000), static_cast<int>(h / 6'000 % 60), static_cast<int>(h / 100 % 60),
                   static_cast<int>(h % 100)};
}

std::int32_t dos_time_hundredths() { return static_cast<std::int32_t>(detail::time_of_day_read_us() / 10'000); }

DosDate dos_get_date() {
    Host* h = current_host();
    if (!h || h->virtual_time()) return DosDate{1996, 1, 1, 1};
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DosDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

void dos_set_critical_error_handler(CriticalErrorHandler handler) { state().critical = handler; }

}  // namespace vlm2::platform
