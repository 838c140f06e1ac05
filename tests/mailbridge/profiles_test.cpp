#include "mailbridge/parse/profiles.h"
#include "tests/support/tempdir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace vsolo::mail {
namespace {

using Scheme = Endpoint::Scheme;

const std::string kHome = "/home/ada";

Endpoint local(Scheme scheme, std::string path) {
    Endpoint endpoint;
    endpoint.scheme = scheme;
    endpoint.path = std::move(path);
    return endpoint;
}

Endpoint network(Scheme scheme, std::string user, std::string host, std::uint16_t port) {
    Endpoint endpoint;
    endpoint.scheme = scheme;
    endpoint.user = std::move(user);
    endpoint.host = std::move(host);
    endpoint.port = port;
    return endpoint;
}

struct EndpointCase {
    std::string text;
    bool isStore;
    std::optional<Endpoint> expected;
};

void PrintTo(const EndpointCase& value, std::ostream* out) {
    *out << '"' << value.text << '"' << (value.isStore ? " store" : " transport");
}

class EndpointValue : public ::testing::TestWithParam<EndpointCase> {};

TEST_P(EndpointValue, ParsesToItsParts) {
    EXPECT_EQ(parseEndpoint(GetParam().text, GetParam().isStore, kHome), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Good, EndpointValue,
    ::testing::Values(
        EndpointCase{"maildir:~/Maildir", true, local(Scheme::Maildir, "/home/ada/Maildir")},
        EndpointCase{"maildir:~", true, local(Scheme::Maildir, "/home/ada")},
        EndpointCase{"Maildir:/var/mail/ada", true, local(Scheme::Maildir, "/var/mail/ada")},
        EndpointCase{"sendmail:~/bin/send", false, local(Scheme::Sendmail, "/home/ada/bin/send")},
        EndpointCase{"imap://mail.example.org", true,
                     network(Scheme::Imap, "", "mail.example.org", 0)},
        EndpointCase{"imaps://ada@example.org@mail.example.org:993/", true,
                     network(Scheme::Imaps, "ada@example.org", "mail.example.org", 993)},
        EndpointCase{"imap://[::1]:143", true, network(Scheme::Imap, "", "::1", 143)},
        EndpointCase{"smtp://127.0.0.1:1", false, network(Scheme::Smtp, "", "127.0.0.1", 1)},
        EndpointCase{"smtps://ada@smtp.example.org:65535", false,
                     network(Scheme::Smtps, "ada", "smtp.example.org", 65535)}));

// Refused as a store (first list) or as a transport.
class RefusedEndpoint : public ::testing::TestWithParam<std::tuple<std::string, bool>> {};

TEST_P(RefusedEndpoint, IsNoEndpoint) {
    const auto& [text, isStore] = GetParam();
    EXPECT_EQ(parseEndpoint(text, isStore, kHome), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, RefusedEndpoint,
    ::testing::Combine(::testing::Values("", "maildir:", "maildir:Mail", "maildir:~ada/Mail",
                                         "sendmail:/usr/sbin/sendmail", "pop3://mail.example.org",
                                         "imap:/mail.example.org", "imap://", "imap://ada@",
                                         "imap://host:0", "imap://host:65536", "imap://host:",
                                         "imap://host:14x", "imap://host:99999999999999999999",
                                         "imap://::1:143", "imap://[::1:143", "imap://[]:143",
                                         "imap://[::1]143", "imap://host/INBOX", "imap://ho st",
                                         "imap://ada:secret@host"),
                       ::testing::Values(true)));

INSTANTIATE_TEST_SUITE_P(Transports, RefusedEndpoint,
                         ::testing::Combine(::testing::Values("maildir:/var/mail",
                                                              "imap://mail.example.org",
                                                              "smtp://ada\r\nRCPT@host"),
                                            ::testing::Values(false)));

TEST(Endpoint, HomeIsNeededForATilde) {
    EXPECT_EQ(parseEndpoint("maildir:~/Maildir", true, ""), std::nullopt);
    EXPECT_EQ(parseEndpoint("maildir:~/Maildir", true, "/")->path, "/Maildir");
}

const MailProfile kBuiltIn{"", local(Scheme::Maildir, "/home/ada/Maildir"),
                           local(Scheme::Sendmail, "/usr/sbin/sendmail"), ""};

// CRLF lines, comments, blank lines and keys in any case.
const std::string kBook = "; mail profiles\r\n"
                          "[General]\r\n"
                          "default = Work\r\n"
                          "\r\n"
                          "[Work]\r\n"
                          "# the office server\r\n"
                          "STORE=imaps://ada@example.org@mail.example.org\r\n"
                          "Transport=smtp://[::1]:2525\r\n"
                          "CAFile=~/certs/office.pem\r\n"
                          "[Local]\n"
                          "Store=maildir:/srv/mail/ada\n"
                          "transport=sendmail:/usr/sbin/sendmail\n";

TEST(ProfileBook, FindsProfilesByNameAndDefault) {
    ProfileBook book;
    ASSERT_TRUE(book.parse(kBook, kHome));
    const MailProfile work{"Work", network(Scheme::Imaps, "ada@example.org", "mail.example.org", 0),
                           network(Scheme::Smtp, "", "::1", 2525), "/home/ada/certs/office.pem"};
    EXPECT_EQ(book.find(""), work);
    EXPECT_EQ(book.find("wORK"), work);
    const MailProfile mine{"Local", local(Scheme::Maildir, "/srv/mail/ada"),
                           local(Scheme::Sendmail, "/usr/sbin/sendmail"), ""};
    EXPECT_EQ(book.find("local"), mine);
    EXPECT_EQ(book.find("Home"), std::nullopt);
    EXPECT_EQ(book.find("General"), std::nullopt);
}

TEST(ProfileBook, WithoutDefaultOrFileTheBuiltInProfile) {
    EXPECT_EQ(builtInProfile(kHome), kBuiltIn);
    ProfileBook book;
    ASSERT_TRUE(book.parse("[Local]\nStore=maildir:~/Mail\nTransport=sendmail:/bin/s\n", kHome));
    EXPECT_EQ(book.find(""), kBuiltIn);
    EXPECT_EQ(book.find("Local")->store.path, "/home/ada/Mail");

    const auto folder = std::filesystem::temp_directory_path() / "vsolo-no-such-folder";
    EXPECT_EQ(book.load((folder / "Mail Profiles.ini").string(), kHome),
              ProfileBook::Status::Missing);
    EXPECT_EQ(book.find(""), kBuiltIn);
    EXPECT_EQ(book.find("Local"), std::nullopt);
}

// A damaged end for kBook (12 lines) and the problem reported for it.
using Damage = std::pair<std::string, BookProblem>;

class DamagedBook : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBook, IsUnreadableAsAWholeAndNamesTheLine) {
    const vsolo::testing::TempDir folder;
    const std::string path = folder.file("Mail Profiles.ini");
    vsolo::testing::writeBytes(path, kBook + GetParam().first);
    ProfileBook book;
    EXPECT_EQ(book.load(path, kHome), ProfileBook::Status::Unreadable);
    EXPECT_EQ(book.problem(), GetParam().second);
    EXPECT_EQ(book.find("Local"), std::nullopt);
    EXPECT_EQ(book.load(folder.path(), kHome), ProfileBook::Status::Unreadable);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedBook,
    ::testing::Values(
        Damage{"[Home]\nStore=maildir:~/Mail\n", {13, "the profile [Home] has no Transport"}},
        Damage{"[Home]\nTransport=smtp://h\n", {13, "the profile [Home] has no Store"}},
        Damage{"[Home]\nStore=maildir:~/Mail\nTransport=smtp://h:0\n",
               {15, "Transport is none of sendmail:PATH, smtp://HOST and smtps://HOST"}},
        Damage{"[Home]\nStore=maildir:Mail\nTransport=smtp://h\n",
               {14, "Store is none of maildir:PATH, imap://HOST and imaps://HOST"}},
        Damage{"[Home]\nStore=maildir:/m\nTransport=smtp://h\nCAFile=ca.pem\n",
               {16, "CAFile is not an absolute path"}},
        Damage{"Store=maildir:/m\n", {13, "Store is given twice in [Local]"}},
        Damage{"[Home\n", {13, "a section name without its closing ]"}},
        Damage{"[]\n", {13, "a section without a name"}},
        Damage{"[WORK]\n", {13, "the section [WORK] is given twice"}},
        Damage{"[Local2]\nStore\n", {14, "a line that is neither [SECTION] nor KEY=VALUE"}},
        Damage{"[General]\nDefault=Local\n", {13, "the section [General] is given twice"}},
        Damage{"\n; note\nStore=maildir:/again\n", {15, "Store is given twice in [Local]"}},
        Damage{"Stroe=x\n", {13, "the key Stroe is not known in [Local]"}}));

TEST(ProfileBook, DefaultMustNameAProfile) {
    ProfileBook book;
    EXPECT_FALSE(book.parse("[General]\nDefault=Away\n", kHome));
    EXPECT_EQ(book.problem(), (BookProblem{2, "Default names no profile of the file"}));
    EXPECT_TRUE(book.parse("[General]\nDefault=\n", kHome));
    EXPECT_EQ(book.find(""), kBuiltIn);
}

struct PathCase {
    const char* xdgConfigHome;
    std::string home;
    std::string path;
};

void PrintTo(const PathCase& c, std::ostream* out) {
    if (c.xdgConfigHome == nullptr)
        *out << "unset";
    else
        *out << '"' << c.xdgConfigHome << '"';
    *out << ", home " << c.home;
}

class BookPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(BookPath, FollowsTheConfigFolder) {
    EXPECT_EQ(profileBookPath(GetParam().xdgConfigHome, GetParam().home), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BookPath,
    ::testing::Values(
        PathCase{"/x/conf", kHome, "/x/conf/Orvane Systems/Mail Profiles.ini"},
        PathCase{"/x/conf/", kHome, "/x/conf/Orvane Systems/Mail Profiles.ini"},
        PathCase{nullptr, kHome, "/home/ada/.config/Orvane Systems/Mail Profiles.ini"},
        PathCase{"", "/home/ada/", "/home/ada/.config/Orvane Systems/Mail Profiles.ini"},
        PathCase{"relative/conf", kHome, "/home/ada/.config/Orvane Systems/Mail Profiles.ini"}));

class Loopback : public ::testing::TestWithParam<std::pair<std::string, bool>> {};

TEST_P(Loopback, OnlyLoopbackAddresses) {
    EXPECT_EQ(isLoopbackHost(GetParam().first), GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, Loopback,
    ::testing::Values(std::pair{"localhost", true}, std::pair{"LocalHost", true},
                      std::pair{"127.0.0.1", true}, std::pair{"127.255.9.0", true},
                      std::pair{"::1", true}, std::pair{"[::1]", true}, std::pair{"", false},
                      std::pair{"128.0.0.1", false}, std::pair{"127.0.0", false},
                      std::pair{"127.0.0.1.5", false}, std::pair{"127.0.0.256", false},
                      std::pair{"127.0.0.01", false}, std::pair{"0177.0.0.1", false},
                      std::pair{"127.0.0.1.", false}, std::pair{"127.0.0.1x", false},
                      std::pair{"localhost.example.org", false}, std::pair{"::2", false},
                      std::pair{"mail.example.org", false}));

struct AuthCase {
    Endpoint endpoint;
    bool tlsActive;
    bool allowed;
};

void PrintTo(const AuthCase& c, std::ostream* out) {
    *out << (c.endpoint.host.empty() ? c.endpoint.path : c.endpoint.host)
         << (c.tlsActive ? " over TLS" : " in clear");
}

class Authentication : public ::testing::TestWithParam<AuthCase> {};

TEST_P(Authentication, InClearOnlyToLoopback) {
    EXPECT_EQ(mayAuthenticate(GetParam().endpoint, GetParam().tlsActive), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Connections, Authentication,
    ::testing::Values(AuthCase{network(Scheme::Imap, "ada", "mail.example.org", 143), false, false},
                      AuthCase{network(Scheme::Smtp, "ada", "10.0.0.1", 25), false, false},
                      AuthCase{network(Scheme::Imap, "ada", "mail.example.org", 143), true, true},
                      AuthCase{network(Scheme::Smtps, "ada", "smtp.example.org", 0), true, true},
                      AuthCase{network(Scheme::Imap, "ada", "127.0.0.1", 1143), false, true},
                      AuthCase{network(Scheme::Smtp, "ada", "::1", 2525), false, true},
                      AuthCase{local(Scheme::Maildir, "/home/ada/Maildir"), false, true},
                      AuthCase{local(Scheme::Sendmail, "/usr/sbin/sendmail"), false, true}));

} // namespace
} // namespace vsolo::mail
