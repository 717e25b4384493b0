#pragma once
// Whether the service can be reached, as the replies say: after a transport failure the
// window's title says "服务器连接中断" until a reply comes through again (refusals included).
// Nothing is sent again for it: the next request the agent makes, or a background one that
// runs anyway, tells.
void noteServiceAnswered(bool answered);
bool serviceUnreachable();

inline constexpr char16_t kConnectionLostNotice[] = u"服务器连接中断";
