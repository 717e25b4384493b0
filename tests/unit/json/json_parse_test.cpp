#include "json/json_document.h"

#include <gtest/gtest.h>

TEST(JsonParse, ListReplyRoundTrips)
{
    JsonDocument d;
    const QByteArray reply = R"({"status":200,"msg":"获取成功","count":2,"data":[{"id":1,"name":"张三","price":1.50},{"id":2,"name":"李四","price":-3e2}]})";
    ASSERT_TRUE(d.parse(reply));
    EXPECT_EQ(d.getInt("status"), 200);
    EXPECT_EQ(d.getText("msg"), QStringLiteral("获取成功"));
    EXPECT_EQ(d.countOf("data"), 2);
    EXPECT_EQ(d.getText("data[1].name"), QStringLiteral("李四"));
    EXPECT_EQ(d.getText("data[0].price"), QStringLiteral("1.50"));
    EXPECT_EQ(d.toJsonUtf8(), reply);
}
