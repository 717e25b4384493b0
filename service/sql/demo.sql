-- Demo data of orvandel-service: fills every page of the client with plausible content.
-- Apply after schema.sql on an empty database, with PRAGMA foreign_keys = ON, inside one
-- transaction that the caller opens (the file has no BEGIN/COMMIT of its own). The figures
-- below are what tests may rely on.
--
-- Password contract: every agent row carries pwd_hash '!seed', which no password verifies.
-- In the same transaction the service draws the demo password, computes its crypto_pwhash_str
-- once and runs  UPDATE agents SET pwd_hash = ? WHERE pwd_hash = '!seed';  then prints the
-- login. No password is built in; all demo agents share the drawn one. End users carry no
-- password ('').
--
-- Times are relative to the moment of seeding (datetime('now','localtime', ...)), so expiry
-- dates, the monitor app's last sign of life and the online list stay plausible on any day.
--
-- Agents (login names; all with the demo password):
--   demo01       id 1  演示代理  (top-level)
--   demosub01    id 2  华东分销小王  (sub-agent of demo01)
--   demosub02    id 3  华南分销阿强  (sub-agent of demo01)
--   demosub03    id 4  老李工作室  (sub-agent of demo01)  LOCKED
--   demosub0101  id 5  苏州门店  (sub-agent of demosub01)
--   agentb01     id 6  乙方代理  (top-level)
--   agentb0101   id 7  乙方下级  (sub-agent of agentb01)
--   demosub04..demosub12  ids 8-16  (sub-agents of demo01; demosub10, id 14, LOCKED)
--
-- Figures for the demo agent demo01 (id 1):
--   transactions (getChargeLog): exactly 23 rows; balance 1178.60 = backPrice of the newest row.
--   authorised software (getAppGroup, getHomeInfo app): 4  (apps 1-4; app 5 withdrawn)
--   authorised software of others: demosub01 apps 1-2 (3 withdrawn), agentb01 apps 4 and 6
--   direct sub-agents: 12 (demosub01-12; demosub03 and demosub10 locked); whole subtree: 13
--   end users: 22 own, 30 with the subtree; 2 more belong to the author (reclaimed)
--   card keys: 92 own (states: 0=41, 1=43, 2=5, 3=3), purchase records: 13 own
--   card keys with the subtree: 102; purchase records with the subtree: 16
--   online sessions: 6 own, 7 with the subtree; messages: 7 own, 8 with the subtree;
--   single codes: 10 own, 12 with the subtree; card usage rows: 44 own, 49 with the subtree
--   own balance ledger: demo01 1178.60, demosub01 394.00, demosub02 26.00, agentb01 575.00, agentb0101 70.00
--   (the remaining counts are stated above each block below)
--
-- Agent recharge cards with known keys (addHomeRenew):
--   AUTHORRECHARGE000000000000000001  100.00  unused, issued by the author: any top-level agent
--   AUTHORRECHARGE000000000000000002   50.00  unused, issued by the author
--   AUTHORRECHARGE000000000000000003  200.00  unused, issued by the author
--   AUTHORRECHARGE000000000000000004   88.00  locked
--   AUTHORRECHARGE000000000000000005  500.00  used by demo01
--   DEMORECHARGE00000000000000000102   50.00  unused, created by demo01: its sub-agents only
--   AGENTBRECHARGE000000000000000201   30.00  unused, created by agentb01: refused to demo01

-- Settings shown by the client.
UPDATE settings SET value = '2022.6.18' WHERE key = 'clientVersion';
UPDATE settings SET value = '1. 新增代理商充值卡批量生成
2. 修复订单列表分页显示异常
3. 优化登录速度' WHERE key = 'clientNotes';

-- Agents: demo01 with three sub-agents (one locked) and a grandchild; agentb01 with its own tree.
INSERT INTO agents (id, parentId, userName, pwd_hash, name, phone, qq, state, balance, remarks, power_agent, power_msg, power_userData, power_mac, power_pwd, power_pwds, power_online, power_renew, power_userDel, power_outCard, createdTime, userkey, activeTime, paymentTime, agentFee, storeName, storeQq, notice, storeType, alipay, wxpay) VALUES
    (1, NULL, 'demo01', '!seed', '演示代理', '13800138000', '10086001', 0, 1178.60, '演示账号,拥有全部权限', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, datetime('now','localtime','-120 days','-300 minutes'), '9f1596e81f6cbb56dbcd720a934f418a', datetime('now','localtime','-3 minutes'), datetime('now','localtime','-47 minutes'), 0.50, '演示软件小铺', '10086001', '欢迎光临!下单后自动发卡,如有问题请联系店主QQ。
工作时间 9:00-22:00', 0, 1, 1),
    (2, 1, 'demosub01', '!seed', '华东分销小王', '13912345678', '20231101', 0, 394.00, '负责江浙沪渠道', 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, datetime('now','localtime','-90 days','-300 minutes'), 'dc0ff9dcaf7ffbd66c884fad74557d1b', '', '', 0.00, '', '', '', 0, 1, 1),
    (3, 1, 'demosub02', '!seed', '华南分销阿强', '13600001111', '30551234', 0, 26.00, '广深地区,新人试用', 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, datetime('now','localtime','-70 days','-300 minutes'), '1f20002286e713ed18aa50f1a03d4b6d', '', '', 0.00, '', '', '', 0, 1, 1),
    (4, 1, 'demosub03', '!seed', '老李工作室', '13788889999', '40996677', 1, 0.00, '多次违规低价倒卡,已锁定', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, datetime('now','localtime','-80 days','-300 minutes'), '5553d636a15562927f80dcaaa0e2d93f', '', '', 0.00, '', '', '', 0, 1, 1),
    (5, 2, 'demosub0101', '!seed', '苏州门店', '15150001234', '51122334', 0, 0.00, '小王名下的门店账号', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, datetime('now','localtime','-60 days','-300 minutes'), 'ab6d3489021b66f901280c7f71b5f346', '', '', 0.00, '', '', '', 0, 1, 1),
    (6, NULL, 'agentb01', '!seed', '乙方代理', '18600006666', '66668888', 0, 575.00, '另一个顶级代理,用于数据隔离', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, datetime('now','localtime','-100 days','-300 minutes'), 'ed1f1c3aa0bd623f4c242ed1ddfdfc6b', datetime('now','localtime','-2 days','-30 minutes'), datetime('now','localtime','-3 days','-100 minutes'), 0.50, '乙方数码', '66668888', '正品授权,售后无忧。', 1, 1, 0),
    (7, 6, 'agentb0101', '!seed', '乙方下级', '18700007777', '77770001', 0, 70.00, '乙方发展的下级', 1, 1, 0, 1, 0, 0, 1, 0, 0, 0, datetime('now','localtime','-50 days','-300 minutes'), '49841d25f988c7530db9078d214dd5e5', '', '', 0.00, '', '', '', 0, 1, 1);

-- Software: apps 1-4 sold by demo01 (app 5 withdrawn and out of service); apps 4 and 6 by agentb01.
INSERT INTO apps (id, name, version, state, remarks, createdTime) VALUES
    (1, '云端记账助手', '3.2.1', 0, '小微企业记账、报表一键生成', datetime('now','localtime','-400 days','-60 minutes')),
    (2, '极速文件传输', '2.0.5', 0, '局域网与公网大文件快传', datetime('now','localtime','-380 days','-60 minutes')),
    (3, '智能客服机器人', '1.8.0', 0, '电商店铺自动回复,支持多平台', datetime('now','localtime','-300 days','-60 minutes')),
    (4, '短视频批量剪辑', '4.1.2', 0, '批量去重、加字幕、加水印', datetime('now','localtime','-260 days','-60 minutes')),
    (5, '微店库存管家', '1.2.0', 1, '停止维护,不再发放新卡', datetime('now','localtime','-500 days','-60 minutes')),
    (6, '网课签到助手', '2.3.0', 0, '自动签到与课表提醒', datetime('now','localtime','-200 days','-60 minutes'));

INSERT INTO user_groups (id, appId, name) VALUES
    (1, 1, 'VIP会员'),
    (2, 1, '企业版'),
    (3, 2, '高级用户'),
    (4, 4, '工作室'),
    (5, 6, '班级版');

-- Card types: time in days, tally in points, price = sale price (ceiling of agent prices).
INSERT INTO card_types (id, appId, groupId, name, time, tally, open, price, sort, createdTime) VALUES
    (1, 1, NULL, '天卡', 1, 0.00, 1, 2.00, 0, datetime('now','localtime','-395 days')),
    (2, 1, NULL, '周卡', 7, 0.00, 1, 10.00, 1, datetime('now','localtime','-395 days')),
    (3, 1, NULL, '月卡', 30, 0.00, 1, 30.00, 2, datetime('now','localtime','-395 days')),
    (4, 1, NULL, '季卡', 90, 0.00, 2, 80.00, 3, datetime('now','localtime','-395 days')),
    (5, 1, NULL, '年卡', 365, 0.00, 2, 280.00, 4, datetime('now','localtime','-395 days')),
    (6, 1, 1, 'VIP月卡', 30, 100.00, 3, 50.00, 5, datetime('now','localtime','-395 days')),
    (7, 2, NULL, '月卡', 30, 0.00, 1, 15.00, 0, datetime('now','localtime','-375 days')),
    (8, 2, NULL, '年卡', 365, 0.00, 1, 150.00, 1, datetime('now','localtime','-375 days')),
    (9, 2, 3, '500点卡', 0, 500.00, 1, 20.00, 2, datetime('now','localtime','-375 days')),
    (10, 3, NULL, '月卡', 30, 0.00, 1, 99.00, 3, datetime('now','localtime','-295 days')),
    (11, 3, NULL, '年卡', 365, 0.00, 1, 899.00, 4, datetime('now','localtime','-295 days')),
    (12, 4, NULL, '周卡', 7, 0.00, 1, 12.00, 5, datetime('now','localtime','-255 days')),
    (13, 4, NULL, '月卡', 30, 0.00, 1, 39.00, 0, datetime('now','localtime','-255 days')),
    (14, 4, 4, '工作室月卡', 30, 0.00, 5, 99.00, 1, datetime('now','localtime','-255 days')),
    (15, 5, NULL, '月卡', 30, 0.00, 1, 20.00, 2, datetime('now','localtime','-495 days')),
    (16, 6, NULL, '月卡', 30, 0.00, 1, 18.00, 3, datetime('now','localtime','-195 days')),
    (17, 6, 5, '学期卡', 120, 0.00, 1, 60.00, 4, datetime('now','localtime','-195 days'));

-- Software authorisations (state 0: withdrawn).
INSERT INTO agent_apps (agentId, appId, state, createdTime) VALUES
    (1, 1, 1, datetime('now','localtime','-119 days','-30 minutes')),
    (1, 2, 1, datetime('now','localtime','-119 days','-30 minutes')),
    (1, 3, 1, datetime('now','localtime','-119 days','-30 minutes')),
    (1, 4, 1, datetime('now','localtime','-119 days','-30 minutes')),
    (1, 5, 0, datetime('now','localtime','-119 days','-30 minutes')),
    (2, 1, 1, datetime('now','localtime','-89 days','-30 minutes')),
    (2, 2, 1, datetime('now','localtime','-89 days','-30 minutes')),
    (2, 3, 0, datetime('now','localtime','-89 days','-30 minutes')),
    (3, 1, 1, datetime('now','localtime','-69 days','-30 minutes')),
    (4, 1, 0, datetime('now','localtime','-79 days','-30 minutes')),
    (5, 1, 1, datetime('now','localtime','-59 days','-30 minutes')),
    (6, 4, 1, datetime('now','localtime','-99 days','-30 minutes')),
    (6, 6, 1, datetime('now','localtime','-99 days','-30 minutes')),
    (7, 6, 1, datetime('now','localtime','-49 days','-30 minutes'));

-- What each agent pays per card type (state 0 隐藏 with price 0: not offered).
INSERT INTO agent_card_prices (agentId, cardsId, price, state) VALUES
    (1, 1, 1.20, 1),
    (1, 2, 6.00, 1),
    (1, 3, 18.00, 1),
    (1, 4, 48.00, 1),
    (1, 5, 168.00, 1),
    (1, 6, 30.00, 1),
    (1, 7, 9.00, 1),
    (1, 8, 90.00, 1),
    (1, 9, 12.00, 1),
    (1, 10, 59.40, 1),
    (1, 11, 539.40, 1),
    (1, 12, 7.20, 1),
    (1, 13, 23.40, 1),
    (1, 14, 59.40, 1),
    (2, 1, 1.60, 1),
    (2, 2, 8.00, 1),
    (2, 3, 24.00, 1),
    (2, 4, 64.00, 1),
    (2, 5, 0.00, 0),
    (2, 6, 40.00, 1),
    (2, 7, 12.00, 1),
    (2, 8, 120.00, 1),
    (2, 9, 0.00, 0),
    (3, 1, 1.80, 1),
    (3, 3, 27.00, 1),
    (4, 3, 25.00, 1),
    (5, 1, 1.90, 1),
    (5, 3, 28.00, 1),
    (6, 12, 8.00, 1),
    (6, 13, 25.00, 1),
    (6, 14, 66.00, 1),
    (6, 16, 12.00, 1),
    (6, 17, 40.00, 1),
    (7, 16, 15.00, 1),
    (7, 17, 50.00, 1);

-- Balance transactions: 23 for demo01 (the transaction-log test expects exactly 23),
-- 5 for demosub01, 3 for demosub02, 5 for agentb01, 2 for agentb0101.
INSERT INTO charge_log (agentId, lastPrice, price, backPrice, remarks, createdTime) VALUES
    (1, 0.00, 2000.00, 2000.00, '上级充值:开户预存款', datetime('now','localtime','-60 days','-321 minutes')),
    (1, 2000.00, -180.00, 1820.00, '购买卡密:云端记账助手 月卡 × 10', datetime('now','localtime','-58 days','-421 minutes')),
    (1, 1820.00, -24.00, 1796.00, '购买卡密:云端记账助手 天卡 × 20', datetime('now','localtime','-57 days','-70 minutes')),
    (2, 0.00, 300.00, 300.00, '上级代理 demo01 充值', datetime('now','localtime','-55 days','-450 minutes')),
    (1, 1796.00, -300.00, 1496.00, '为下级代理 demosub01 充值', datetime('now','localtime','-55 days','-316 minutes')),
    (1, 1496.00, -90.00, 1406.00, '购买卡密:极速文件传输 月卡 × 10', datetime('now','localtime','-52 days','-88 minutes')),
    (2, 300.00, -120.00, 180.00, '购买卡密:云端记账助手 月卡 × 5', datetime('now','localtime','-50 days','-354 minutes')),
    (1, 1406.00, -297.00, 1109.00, '购买卡密:智能客服机器人 月卡 × 5', datetime('now','localtime','-50 days','-56 minutes')),
    (1, 1109.00, 500.00, 1609.00, '充值卡充值:AUTHORRECHARGE000000000000000005', datetime('now','localtime','-47 days','-106 minutes')),
    (1, 1609.00, -336.00, 1273.00, '购买卡密:云端记账助手 年卡 × 2', datetime('now','localtime','-45 days','-373 minutes')),
    (1, 1273.00, -100.00, 1173.00, '为下级代理 demosub02 充值', datetime('now','localtime','-42 days','-477 minutes')),
    (3, 0.00, 100.00, 100.00, '上级代理 demo01 充值', datetime('now','localtime','-42 days','-94 minutes')),
    (1, 1173.00, 18.00, 1191.00, '退卡:云端记账助手 月卡 1 张', datetime('now','localtime','-40 days','-512 minutes')),
    (6, 0.00, 1000.00, 1000.00, '上级充值:开户预存款', datetime('now','localtime','-40 days','-264 minutes')),
    (3, 100.00, -54.00, 46.00, '购买卡密:云端记账助手 月卡 × 2', datetime('now','localtime','-40 days','-257 minutes')),
    (6, 1000.00, -80.00, 920.00, '购买卡密:短视频批量剪辑 周卡 × 10', datetime('now','localtime','-38 days','-288 minutes')),
    (1, 1191.00, -72.00, 1119.00, '购买卡密:短视频批量剪辑 周卡 × 10', datetime('now','localtime','-38 days','-35 minutes')),
    (1, 1119.00, -150.00, 969.00, '创建代理充值卡:50.00 × 3', datetime('now','localtime','-35 days','-211 minutes')),
    (2, 180.00, 50.00, 230.00, '充值卡充值:DEMORECHARGE00000000000000000101', datetime('now','localtime','-34 days','-162 minutes')),
    (1, 969.00, -150.00, 819.00, '购买卡密:云端记账助手 VIP月卡 × 5', datetime('now','localtime','-33 days','-304 minutes')),
    (6, 920.00, -125.00, 795.00, '购买卡密:短视频批量剪辑 月卡 × 5', datetime('now','localtime','-30 days','-470 minutes')),
    (1, 819.00, 2000.00, 2819.00, '上级充值:季度返利', datetime('now','localtime','-30 days','-208 minutes')),
    (1, 2819.00, -120.00, 2699.00, '购买卡密:极速文件传输 500点卡 × 10', datetime('now','localtime','-28 days','-291 minutes')),
    (1, 2699.00, -300.00, 2399.00, '创建代理充值卡:100.00 × 3', datetime('now','localtime','-25 days','-183 minutes')),
    (6, 795.00, -120.00, 675.00, '购买卡密:网课签到助手 月卡 × 10', datetime('now','localtime','-22 days','-49 minutes')),
    (1, 2399.00, -144.00, 2255.00, '购买卡密:云端记账助手 季卡 × 3', datetime('now','localtime','-21 days','-459 minutes')),
    (2, 230.00, -36.00, 194.00, '购买卡密:极速文件传输 月卡 × 3', datetime('now','localtime','-20 days','-396 minutes')),
    (1, 2255.00, 20.00, 2275.00, '扣除下级代理 demosub02 余额', datetime('now','localtime','-18 days','-597 minutes')),
    (3, 46.00, -20.00, 26.00, '上级代理 demo01 扣除余额', datetime('now','localtime','-18 days','-378 minutes')),
    (6, 675.00, -100.00, 575.00, '为下级代理 agentb0101 充值', datetime('now','localtime','-15 days','-497 minutes')),
    (7, 0.00, 100.00, 100.00, '上级代理 agentb01 充值', datetime('now','localtime','-15 days','-327 minutes')),
    (1, 2275.00, -117.00, 2158.00, '购买卡密:短视频批量剪辑 月卡 × 5', datetime('now','localtime','-14 days','-240 minutes')),
    (7, 100.00, -30.00, 70.00, '购买卡密:网课签到助手 月卡 × 2', datetime('now','localtime','-12 days','-34 minutes')),
    (1, 2158.00, -60.00, 2098.00, '购买卡密:云端记账助手 周卡 × 10', datetime('now','localtime','-10 days','-197 minutes')),
    (2, 194.00, 200.00, 394.00, '上级代理 demo01 充值', datetime('now','localtime','-7 days','-495 minutes')),
    (1, 2098.00, -200.00, 1898.00, '为下级代理 demosub01 充值', datetime('now','localtime','-7 days','-61 minutes')),
    (1, 1898.00, -539.40, 1358.60, '购买卡密:智能客服机器人 年卡 × 1', datetime('now','localtime','-4 days','-448 minutes')),
    (1, 1358.60, -180.00, 1178.60, '购买卡密:极速文件传输 年卡 × 2', datetime('now','localtime','-1 days','-163 minutes'));

-- Card purchase records: 13 for demo01, 2 for demosub01, 1 for demosub02, 3 for agentb01, 1 for agentb0101.
-- Record 1 lists 10 keys although one of its cards was refunded (deleted) later.
INSERT INTO purchase_records (id, agentId, appId, cardsId, time, tally, open, price, count, total, remarks, cdkeys, createdTime) VALUES
    (1, 1, 1, 3, 30, 0.00, 1, 18.00, 10, 180.00, '首批月卡,淘宝店铺备货', 'DE9D3381D00DFB85599069F1730C37B9
84A413A62075A7C4D9B0E573B84AF57A
BDBD8A45F08B0ED92332409BD6788A99
F73703C0646D75216FF61A4B397F450A
4877B8AB96C60FF640D64C9A904BB013
522BADD15ECA708D7849978DCA933E39
3D20B5D3FBC06467C1C69E7DAEA72AB3
4B933260552F131282F2B2E65E13E23B
8E21CE007655FA06ECE737481A4F042F
FDBA7D5CB8DB4C74A37C35460E7DA3F6', datetime('now','localtime','-58 days','-421 minutes')),
    (2, 1, 1, 1, 1, 0.00, 1, 1.20, 20, 24.00, '天卡试用装', '03A32BB579FF66C89F596851376B8F08
3CED65D34CD08843174DA953C26EFBDA
A018549A6CF24E2E0D45CA931C33E8DE
0752F143D250A422148A44F6BCB4E616
E4F4B273EE5E6718D9F7F9396E11A8FD
6B53F2E12AD477A013AB600DF1BF8D8F
41019D4AD7DDFF782E253131EF71CE7D
030D2143A2864C7B14DB5B0697ECE74F
760CB0A713C2B174E46245E5FD4ED9C8
D858ECBD3D216D82AA700F155EA0E11A
6BEA544CAEBCAD7E83B03295A02AE419
FF3FD49362065F20BCD4BD89652C23F4
5684188ECCF9B25ECF5C1D2DEE3F0731
476F1978AD0ED79701E7E38D4E66FB39
327D7B6740E93C1C658778CD4BEFA288
9415DBA4ABB139358196545687626802
9814BA0340C4DC40A41C814214332B7D
1456D2E9D05462862B51293AADF763A9
045995CF35D26A7884A1E5C046DCC834
C4D94AC32283BCEBAC987742C4AE7853', datetime('now','localtime','-57 days','-70 minutes')),
    (3, 1, 2, 7, 30, 0.00, 1, 9.00, 10, 90.00, '极速传输月卡', '145B8F9DF46EBA5CBD59AB8D8922E2AD
9BDF8C0A8D847E81ADA01708E802123F
4D73E2049EF9ABD5EDF7CF22C4FF693E
D2E95DB099EB74ED868B4D7618B5784B
1C8B5512FDC25B88886AD0A01EBF438A
F0BCBAD823FE950252800BDDFB381FDC
3E1F1B139F09CF2D280E14DA9A41AF93
A325315D491B7B331E99FC496FDA4B8A
83E4E7D34964215CD9C56B113D6404BD
D62E1159D8B7645166F472C740FA8DD8', datetime('now','localtime','-52 days','-88 minutes')),
    (4, 1, 3, 10, 30, 0.00, 1, 59.40, 5, 297.00, '客服机器人月卡', '026AF4A487CB4DED8032CE97B7DA43C9
78080855E32DAACCBA221C6469BCCE16
A4885D2C08D249F541933FAB0CBFF9F9
09E72A6955E8AEB0179E201981FAE3F5
050DA69E5465020ECBBF544C1F231CCA', datetime('now','localtime','-50 days','-56 minutes')),
    (5, 1, 1, 5, 365, 0.00, 2, 168.00, 2, 336.00, '年卡,企业客户预定', '6B3ADAB72246732C713AFA6EBDAB704B
146107F4A7F84D31243762FD6E338083', datetime('now','localtime','-45 days','-373 minutes')),
    (6, 1, 4, 12, 7, 0.00, 1, 7.20, 10, 72.00, '剪辑工具周卡', '25BB59ED2B2D26D40538629AA51F3675
618F20933B934CABF77F3213A4844104
8C712235EB411A35860A8DCC96E77179
B9CF7DE86BEA86611D0C6E050C9D2080
27445329232D005CDB25046F2F528D3D
2FD02BF16149D4CB0D525A0B7DB3A820
1295FDED91612001E90B2FF5741EAC7D
5EE634C5D7C24FF273C96C48EDB7310E
94140AA78C27C2B67412D4311EFC7AF5
9298D96DF9FA23789D06383A7568E228', datetime('now','localtime','-38 days','-35 minutes')),
    (7, 1, 1, 6, 30, 100.00, 3, 30.00, 5, 150.00, 'VIP月卡,老客户专享', '40F7407772D6560E50ED2D0438D8533F
A45CDCA8223411A161A42A328C3AFFF9
FC033E9534271281C7C8EACDFFA6ADF6
1295EA703E28B6AEE74B5388C89206C5
7ABA852D114EFF5A25405D4AD0F862CA', datetime('now','localtime','-33 days','-304 minutes')),
    (8, 1, 2, 9, 0, 500.00, 1, 12.00, 10, 120.00, '点卡批发', '0735D8462AAE2D61E315A2A1B14933EB
4207724060A4D44E6E92BC8DE76166D8
C1D4F6355B0CB9CCD9F1607ABA6439FE
AC1D9AF8B382F9EAEB5645F8C4B5DFA0
74939B479C8BEF4C4FFAEC1BBC674FAE
E02730D68D5D0B9C66CBC25E03C75015
B80868C06783D789151BFF3C151C2DB6
3E633B0FD9AF680BD6C276E40804ED6D
3E8F550F581278085E31A5230830C820
72E16A265ECC7EFA45EFFC74EAC798B6', datetime('now','localtime','-28 days','-291 minutes')),
    (9, 1, 1, 4, 90, 0.00, 2, 48.00, 3, 144.00, '季卡', '0812C685C58901AD08A0FDE98E3D4766
7AFA6BC380FEBE14975FA1C60F622DC4
2F55AE7C0542108F2BE6C2F69B42FDF6', datetime('now','localtime','-21 days','-459 minutes')),
    (10, 1, 4, 13, 30, 0.00, 1, 23.40, 5, 117.00, '剪辑工具月卡', '43C071F5D42A1221A93BD266870FEA7D
D8B131CE41F5107B55D163908C5C068C
BA0F312FB201F5A82872BF2B91BF8E86
86F69ECBB49461B4A3F371C48CE4FBE0
698ECEDDDFDE69CD66F3BEB210218273', datetime('now','localtime','-14 days','-240 minutes')),
    (11, 1, 1, 2, 7, 0.00, 1, 6.00, 10, 60.00, '自定义前缀周卡', 'YDB094E14441BED4DAF38559B572278116
YDA4723B79B4B8A8F0C253AD466DAEDD61
YD124A9BFB0BA924111CADB0BEC2A33815
YD55DF324E7FB8CE2EEEA0AEB9260A074C
YD00AFC3DB17813EA6EE890D950D862281
YD6D5324B5797C325B29AB6F03C9D12502
YDC0A3C77E4BAC81D201D6D98DF1E2710F
YDE187E7D9043701B5EE587330A638C209
YD71336902F69F1F0A6A47E054A252F108
YDFA92DFC850EBDF323C00666B482DBBE3', datetime('now','localtime','-10 days','-197 minutes')),
    (12, 1, 3, 11, 365, 0.00, 1, 539.40, 1, 539.40, '客服机器人年卡,大客户', '5B59E8305247320DE2919E76CEA42F58', datetime('now','localtime','-4 days','-448 minutes')),
    (13, 1, 2, 8, 365, 0.00, 1, 90.00, 2, 180.00, '极速传输年卡', 'E1E8C95C5C73A7D554831984045B63FE
333FDD24EF3A8ADA1E126E5D28549E0A', datetime('now','localtime','-1 days','-163 minutes')),
    (14, 2, 1, 3, 30, 0.00, 1, 24.00, 5, 120.00, '门店备货', '7157C5BE5BB74B2F68AC44544A7201CC
7C64E0FDE5629308DA2030A3481FD3EF
8C84FC790907A4ABE90DE2583D5AA3C3
8B649943149103D4E57AF7F7EEBE9211
2AB72A3A84F4AE9F607FDC097283AF80', datetime('now','localtime','-50 days','-354 minutes')),
    (15, 2, 2, 7, 30, 0.00, 1, 12.00, 3, 36.00, '', '851AAFE8761320B12CC455471AFB8B1E
409C8A0E4EB7D8B9FD4EE0B4080B649C
D22E1FFBBE9C649DFAF5E8049721396F', datetime('now','localtime','-20 days','-396 minutes')),
    (16, 3, 1, 3, 30, 0.00, 1, 27.00, 2, 54.00, '首单', '504F8E50207E5428FA67DC6803F214D0
6621E8D6DF7BCDA8BB8E3012CA6081EB', datetime('now','localtime','-40 days','-257 minutes')),
    (17, 6, 4, 12, 7, 0.00, 1, 8.00, 10, 80.00, '乙方周卡', '5509868564574A5D826746F30B22470A
648D4D0BB02C496E76F92ECAC193A655
B7DDF28AAC870271453D977B0D417C80
8258F5624AC3C1EDEBC1BE9064433A6D
982F592C05E7A1FD5417E53719F52E9B
4A806EF290BAC95D2D928914FF0A6FCF
9C1294B95C18DCAD4E7490BF71364560
0BB3A2373369BCFAA0382629D63317FA
F9836FF68C103910DFBAC96E445CA815
C279A74AB6B6B3188BBAD0710FBBDF23', datetime('now','localtime','-38 days','-288 minutes')),
    (18, 6, 4, 13, 30, 0.00, 1, 25.00, 5, 125.00, '乙方月卡', 'FC1B66806AFC59F746FE86C334F036C9
8217F8CF33D8FF16C49BB5C8A4232EAA
B652464082644E6FA47FFA2F00E6DEF4
FCC460DC3A8A4AFAEB4E86C5B1D71F20
76D3FE8B7CFD3B1F20265F1F5A32F3AD', datetime('now','localtime','-30 days','-470 minutes')),
    (19, 6, 6, 16, 30, 0.00, 1, 12.00, 10, 120.00, '签到助手月卡', 'A07E66CF20AD618D5AFB5D3691504CAF
606527D60009093E8B3F8F0902FB0B7E
6001250847EFF3CF493FD9321A82B135
65A20932D5725E5ECD609DB5B47CA27B
08205E786B75E20CED937B19B4899C71
C05473077FD35B5F948FE2BBE8E1E22E
AFA8D4198A1794F2B53781372B44894F
398C456E77A6D6E6E32A4BC768084043
2E94910A7A8791E8CED036CB98E583ED
EC1C4FEACBFC854861E3E0C70E501141', datetime('now','localtime','-22 days','-49 minutes')),
    (20, 7, 6, 16, 30, 0.00, 1, 15.00, 2, 30.00, '', '45C77F874A16858FD45D9190ED297292
A112A18A8C1D2AB6E688C30881428C84', datetime('now','localtime','-12 days','-34 minutes'));

-- Card keys. state 0 正常 (unused), 1 已使用, 2 锁定, 3 已过期. Per owner (0/1/2/3):
--   demo01      41 / 43 / 5 / 3
--   demosub01   4 / 4 / 0 / 0
--   demosub02   1 / 1 / 0 / 0
--   agentb01    13 / 11 / 1 / 0
--   agentb0101  1 / 1 / 0 / 0
-- Known keys of demo01, app 1 (batch query): unused 5684188ECCF9B25ECF5C1D2DEE3F0731, used DE9D3381D00DFB85599069F1730C37B9, locked 045995CF35D26A7884A1E5C046DCC834;
-- app 4 expired 94140AA78C27C2B67412D4311EFC7AF5.
-- agentb01's unused app 4 key (not demo01's: reads as nonexistent for demo01): 982F592C05E7A1FD5417E53719F52E9B.
INSERT INTO cards (id, cdkey, appId, cardsId, agentId, recordId, time, tally, open, price, state, user, lifeTime, remarks, createdTime) VALUES
    (1, 'DE9D3381D00DFB85599069F1730C37B9', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 1, 'zhaojun45', datetime('now','localtime','-47 days','-758 minutes'), '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (2, '84A413A62075A7C4D9B0E573B84AF57A', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 1, 'sunxin29', datetime('now','localtime','-44 days','-374 minutes'), '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (3, 'BDBD8A45F08B0ED92332409BD6788A99', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 1, 'zhouxin86', datetime('now','localtime','-48 days','-899 minutes'), '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (4, 'F73703C0646D75216FF61A4B397F450A', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 1, 'xuting98', datetime('now','localtime','-56 days','-786 minutes'), '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (5, '4877B8AB96C60FF640D64C9A904BB013', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 2, '', '', '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (6, '522BADD15ECA708D7849978DCA933E39', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 2, 'sunxin29', datetime('now','localtime','-11 days','-46 minutes'), '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (7, '3D20B5D3FBC06467C1C69E7DAEA72AB3', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 3, '', '', '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (8, '4B933260552F131282F2B2E65E13E23B', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 0, '', '', '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (9, '8E21CE007655FA06ECE737481A4F042F', 1, 3, 1, 1, 30, 0.00, 1, 18.00, 0, '', '', '首批月卡,淘宝店铺备货', datetime('now','localtime','-58 days','-421 minutes')),
    (11, '03A32BB579FF66C89F596851376B8F08', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'lilei18', datetime('now','localtime','-25 days','-479 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (12, '3CED65D34CD08843174DA953C26EFBDA', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'sunxin88', datetime('now','localtime','-55 days','-891 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (13, 'A018549A6CF24E2E0D45CA931C33E8DE', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'zhaojun45', datetime('now','localtime','-23 days','-358 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (14, '0752F143D250A422148A44F6BCB4E616', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'lilei18', datetime('now','localtime','-17 days','-225 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (15, 'E4F4B273EE5E6718D9F7F9396E11A8FD', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'guoyan34', datetime('now','localtime','-12 days','-611 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (16, '6B53F2E12AD477A013AB600DF1BF8D8F', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'sunxin29', datetime('now','localtime','-51 days','-35 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (17, '41019D4AD7DDFF782E253131EF71CE7D', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'zhangfang18', datetime('now','localtime','-6 days','-217 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (18, '030D2143A2864C7B14DB5B0697ECE74F', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'guoyan34', datetime('now','localtime','-1 days','-707 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (19, '760CB0A713C2B174E46245E5FD4ED9C8', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'zhaojun45', datetime('now','localtime','-15 days','-259 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (20, 'D858ECBD3D216D82AA700F155EA0E11A', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'xuting98', datetime('now','localtime','-28 days','-438 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (21, '6BEA544CAEBCAD7E83B03295A02AE419', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'zhouxin86', datetime('now','localtime','-14 days','-850 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (22, 'FF3FD49362065F20BCD4BD89652C23F4', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 1, 'guoyan34', datetime('now','localtime','-53 days','-234 minutes'), '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (23, '5684188ECCF9B25ECF5C1D2DEE3F0731', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 0, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (24, '476F1978AD0ED79701E7E38D4E66FB39', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 0, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (25, '327D7B6740E93C1C658778CD4BEFA288', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 0, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (26, '9415DBA4ABB139358196545687626802', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 0, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (27, '9814BA0340C4DC40A41C814214332B7D', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 0, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (28, '1456D2E9D05462862B51293AADF763A9', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 0, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (29, '045995CF35D26A7884A1E5C046DCC834', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 2, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (30, 'C4D94AC32283BCEBAC987742C4AE7853', 1, 1, 1, 2, 1, 0.00, 1, 1.20, 2, '', '', '天卡试用装', datetime('now','localtime','-57 days','-70 minutes')),
    (31, '145B8F9DF46EBA5CBD59AB8D8922E2AD', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 1, 'huyan24', datetime('now','localtime','-16 days','-348 minutes'), '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (32, '9BDF8C0A8D847E81ADA01708E802123F', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 1, 'wumin25', datetime('now','localtime','-42 days','-328 minutes'), '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (33, '4D73E2049EF9ABD5EDF7CF22C4FF693E', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 1, 'guomin24', datetime('now','localtime','-36 days','-866 minutes'), '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (34, 'D2E95DB099EB74ED868B4D7618B5784B', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 1, 'zhangxin67', datetime('now','localtime','-6 days','-206 minutes'), '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (35, '1C8B5512FDC25B88886AD0A01EBF438A', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 1, 'guomin24', datetime('now','localtime','-44 days','-75 minutes'), '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (36, 'F0BCBAD823FE950252800BDDFB381FDC', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 1, 'zhangxin67', datetime('now','localtime','-6 days','-295 minutes'), '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (37, '3E1F1B139F09CF2D280E14DA9A41AF93', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 0, '', '', '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (38, 'A325315D491B7B331E99FC496FDA4B8A', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 0, '', '', '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (39, '83E4E7D34964215CD9C56B113D6404BD', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 0, '', '', '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (40, 'D62E1159D8B7645166F472C740FA8DD8', 2, 7, 1, 3, 30, 0.00, 1, 9.00, 0, '', '', '极速传输月卡', datetime('now','localtime','-52 days','-88 minutes')),
    (41, '026AF4A487CB4DED8032CE97B7DA43C9', 3, 10, 1, 4, 30, 0.00, 1, 59.40, 1, 'guoyu25', datetime('now','localtime','-47 days','-795 minutes'), '客服机器人月卡', datetime('now','localtime','-50 days','-56 minutes')),
    (42, '78080855E32DAACCBA221C6469BCCE16', 3, 10, 1, 4, 30, 0.00, 1, 59.40, 1, 'guoyu25', datetime('now','localtime','-32 days','-587 minutes'), '客服机器人月卡', datetime('now','localtime','-50 days','-56 minutes')),
    (43, 'A4885D2C08D249F541933FAB0CBFF9F9', 3, 10, 1, 4, 30, 0.00, 1, 59.40, 1, 'luoqiang75', datetime('now','localtime','-3 days','-402 minutes'), '客服机器人月卡', datetime('now','localtime','-50 days','-56 minutes')),
    (44, '09E72A6955E8AEB0179E201981FAE3F5', 3, 10, 1, 4, 30, 0.00, 1, 59.40, 0, '', '', '客服机器人月卡', datetime('now','localtime','-50 days','-56 minutes')),
    (45, '050DA69E5465020ECBBF544C1F231CCA', 3, 10, 1, 4, 30, 0.00, 1, 59.40, 0, '', '', '客服机器人月卡', datetime('now','localtime','-50 days','-56 minutes')),
    (46, '6B3ADAB72246732C713AFA6EBDAB704B', 1, 5, 1, 5, 365, 0.00, 2, 168.00, 1, 'xuting98', datetime('now','localtime','-39 days','-372 minutes'), '年卡,企业客户预定', datetime('now','localtime','-45 days','-373 minutes')),
    (47, '146107F4A7F84D31243762FD6E338083', 1, 5, 1, 5, 365, 0.00, 2, 168.00, 0, '', '', '年卡,企业客户预定', datetime('now','localtime','-45 days','-373 minutes')),
    (48, '25BB59ED2B2D26D40538629AA51F3675', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 1, 'zhouting69', datetime('now','localtime','-25 days','-833 minutes'), '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (49, '618F20933B934CABF77F3213A4844104', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 1, 'zhouting69', datetime('now','localtime','-30 days','-128 minutes'), '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (50, '8C712235EB411A35860A8DCC96E77179', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 1, 'mawei63', datetime('now','localtime','-14 days','-547 minutes'), '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (51, 'B9CF7DE86BEA86611D0C6E050C9D2080', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 1, 'mawei63', datetime('now','localtime','-16 days','-61 minutes'), '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (52, '27445329232D005CDB25046F2F528D3D', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 1, 'zhouting69', datetime('now','localtime','-35 days'), '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (53, '2FD02BF16149D4CB0D525A0B7DB3A820', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 0, '', '', '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (54, '1295FDED91612001E90B2FF5741EAC7D', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 0, '', '', '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (55, '5EE634C5D7C24FF273C96C48EDB7310E', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 0, '', '', '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (56, '94140AA78C27C2B67412D4311EFC7AF5', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 3, '', '', '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (57, '9298D96DF9FA23789D06383A7568E228', 4, 12, 1, 6, 7, 0.00, 1, 7.20, 3, '', '', '剪辑工具周卡', datetime('now','localtime','-38 days','-35 minutes')),
    (58, '40F7407772D6560E50ED2D0438D8533F', 1, 6, 1, 7, 30, 100.00, 3, 30.00, 1, 'zhangfang18', datetime('now','localtime','-6 days','-665 minutes'), 'VIP月卡,老客户专享', datetime('now','localtime','-33 days','-304 minutes')),
    (59, 'A45CDCA8223411A161A42A328C3AFFF9', 1, 6, 1, 7, 30, 100.00, 3, 30.00, 1, 'suntao42', datetime('now','localtime','-13 days','-900 minutes'), 'VIP月卡,老客户专享', datetime('now','localtime','-33 days','-304 minutes')),
    (60, 'FC033E9534271281C7C8EACDFFA6ADF6', 1, 6, 1, 7, 30, 100.00, 3, 30.00, 0, '', '', 'VIP月卡,老客户专享', datetime('now','localtime','-33 days','-304 minutes')),
    (61, '1295EA703E28B6AEE74B5388C89206C5', 1, 6, 1, 7, 30, 100.00, 3, 30.00, 0, '', '', 'VIP月卡,老客户专享', datetime('now','localtime','-33 days','-304 minutes')),
    (62, '7ABA852D114EFF5A25405D4AD0F862CA', 1, 6, 1, 7, 30, 100.00, 3, 30.00, 0, '', '', 'VIP月卡,老客户专享', datetime('now','localtime','-33 days','-304 minutes')),
    (63, '0735D8462AAE2D61E315A2A1B14933EB', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 1, 'huyan24', datetime('now','localtime','-27 days','-339 minutes'), '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (64, '4207724060A4D44E6E92BC8DE76166D8', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 1, 'huyan24', datetime('now','localtime','-24 days','-778 minutes'), '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (65, 'C1D4F6355B0CB9CCD9F1607ABA6439FE', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 1, 'zhangxin67', datetime('now','localtime','-10 days','-374 minutes'), '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (66, 'AC1D9AF8B382F9EAEB5645F8C4B5DFA0', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 1, 'wumin25', datetime('now','localtime','-22 days','-336 minutes'), '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (67, '74939B479C8BEF4C4FFAEC1BBC674FAE', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 0, '', '', '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (68, 'E02730D68D5D0B9C66CBC25E03C75015', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 0, '', '', '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (69, 'B80868C06783D789151BFF3C151C2DB6', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 0, '', '', '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (70, '3E633B0FD9AF680BD6C276E40804ED6D', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 0, '', '', '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (71, '3E8F550F581278085E31A5230830C820', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 0, '', '', '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (72, '72E16A265ECC7EFA45EFFC74EAC798B6', 2, 9, 1, 8, 0, 500.00, 1, 12.00, 0, '', '', '点卡批发', datetime('now','localtime','-28 days','-291 minutes')),
    (73, '0812C685C58901AD08A0FDE98E3D4766', 1, 4, 1, 9, 90, 0.00, 2, 48.00, 1, 'suntao42', datetime('now','localtime','-2 days','-437 minutes'), '季卡', datetime('now','localtime','-21 days','-459 minutes')),
    (74, '7AFA6BC380FEBE14975FA1C60F622DC4', 1, 4, 1, 9, 90, 0.00, 2, 48.00, 0, '', '', '季卡', datetime('now','localtime','-21 days','-459 minutes')),
    (75, '2F55AE7C0542108F2BE6C2F69B42FDF6', 1, 4, 1, 9, 90, 0.00, 2, 48.00, 0, '', '', '季卡', datetime('now','localtime','-21 days','-459 minutes')),
    (76, '43C071F5D42A1221A93BD266870FEA7D', 4, 13, 1, 10, 30, 0.00, 1, 23.40, 1, 'zhouting69', datetime('now','localtime','-6 days','-798 minutes'), '剪辑工具月卡', datetime('now','localtime','-14 days','-240 minutes')),
    (77, 'D8B131CE41F5107B55D163908C5C068C', 4, 13, 1, 10, 30, 0.00, 1, 23.40, 1, 'wangjun31', datetime('now','localtime','-3 days','-395 minutes'), '剪辑工具月卡', datetime('now','localtime','-14 days','-240 minutes')),
    (78, 'BA0F312FB201F5A82872BF2B91BF8E86', 4, 13, 1, 10, 30, 0.00, 1, 23.40, 0, '', '', '剪辑工具月卡', datetime('now','localtime','-14 days','-240 minutes')),
    (79, '86F69ECBB49461B4A3F371C48CE4FBE0', 4, 13, 1, 10, 30, 0.00, 1, 23.40, 0, '', '', '剪辑工具月卡', datetime('now','localtime','-14 days','-240 minutes')),
    (80, '698ECEDDDFDE69CD66F3BEB210218273', 4, 13, 1, 10, 30, 0.00, 1, 23.40, 0, '', '', '剪辑工具月卡', datetime('now','localtime','-14 days','-240 minutes')),
    (81, 'YDB094E14441BED4DAF38559B572278116', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 1, 'sunxin88', datetime('now','localtime','-1 days','-379 minutes'), '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (82, 'YDA4723B79B4B8A8F0C253AD466DAEDD61', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 1, 'wangyan31', datetime('now','localtime','-6 days','-533 minutes'), '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (83, 'YD124A9BFB0BA924111CADB0BEC2A33815', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 1, 'wangyan31', datetime('now','localtime','-8 days','-808 minutes'), '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (84, 'YD55DF324E7FB8CE2EEEA0AEB9260A074C', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 0, '', '', '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (85, 'YD00AFC3DB17813EA6EE890D950D862281', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 0, '', '', '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (86, 'YD6D5324B5797C325B29AB6F03C9D12502', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 0, '', '', '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (87, 'YDC0A3C77E4BAC81D201D6D98DF1E2710F', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 0, '', '', '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (88, 'YDE187E7D9043701B5EE587330A638C209', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 0, '', '', '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (89, 'YD71336902F69F1F0A6A47E054A252F108', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 0, '', '', '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (90, 'YDFA92DFC850EBDF323C00666B482DBBE3', 1, 2, 1, 11, 7, 0.00, 1, 6.00, 2, '', '', '自定义前缀周卡', datetime('now','localtime','-10 days','-197 minutes')),
    (91, '5B59E8305247320DE2919E76CEA42F58', 3, 11, 1, 12, 365, 0.00, 1, 539.40, 0, '', '', '客服机器人年卡,大客户', datetime('now','localtime','-4 days','-448 minutes')),
    (92, 'E1E8C95C5C73A7D554831984045B63FE', 2, 8, 1, 13, 365, 0.00, 1, 90.00, 0, '', '', '极速传输年卡', datetime('now','localtime','-1 days','-163 minutes')),
    (93, '333FDD24EF3A8ADA1E126E5D28549E0A', 2, 8, 1, 13, 365, 0.00, 1, 90.00, 0, '', '', '极速传输年卡', datetime('now','localtime','-1 days','-163 minutes')),
    (94, '7157C5BE5BB74B2F68AC44544A7201CC', 1, 3, 2, 14, 30, 0.00, 1, 24.00, 1, 'gaoxin84', datetime('now','localtime','-1 days','-476 minutes'), '门店备货', datetime('now','localtime','-50 days','-354 minutes')),
    (95, '7C64E0FDE5629308DA2030A3481FD3EF', 1, 3, 2, 14, 30, 0.00, 1, 24.00, 1, 'gaoxin84', datetime('now','localtime','-31 days','-112 minutes'), '门店备货', datetime('now','localtime','-50 days','-354 minutes')),
    (96, '8C84FC790907A4ABE90DE2583D5AA3C3', 1, 3, 2, 14, 30, 0.00, 1, 24.00, 1, 'limin37', datetime('now','localtime','-25 days','-457 minutes'), '门店备货', datetime('now','localtime','-50 days','-354 minutes')),
    (97, '8B649943149103D4E57AF7F7EEBE9211', 1, 3, 2, 14, 30, 0.00, 1, 24.00, 0, '', '', '门店备货', datetime('now','localtime','-50 days','-354 minutes')),
    (98, '2AB72A3A84F4AE9F607FDC097283AF80', 1, 3, 2, 14, 30, 0.00, 1, 24.00, 0, '', '', '门店备货', datetime('now','localtime','-50 days','-354 minutes')),
    (99, '851AAFE8761320B12CC455471AFB8B1E', 2, 7, 2, 15, 30, 0.00, 1, 12.00, 1, 'zhaojing70', datetime('now','localtime','-15 days','-771 minutes'), '', datetime('now','localtime','-20 days','-396 minutes')),
    (100, '409C8A0E4EB7D8B9FD4EE0B4080B649C', 2, 7, 2, 15, 30, 0.00, 1, 12.00, 0, '', '', '', datetime('now','localtime','-20 days','-396 minutes')),
    (101, 'D22E1FFBBE9C649DFAF5E8049721396F', 2, 7, 2, 15, 30, 0.00, 1, 12.00, 0, '', '', '', datetime('now','localtime','-20 days','-396 minutes')),
    (102, '504F8E50207E5428FA67DC6803F214D0', 1, 3, 3, 16, 30, 0.00, 1, 27.00, 1, 'hetao26', datetime('now','localtime','-3 days','-141 minutes'), '首单', datetime('now','localtime','-40 days','-257 minutes')),
    (103, '6621E8D6DF7BCDA8BB8E3012CA6081EB', 1, 3, 3, 16, 30, 0.00, 1, 27.00, 0, '', '', '首单', datetime('now','localtime','-40 days','-257 minutes')),
    (104, '5509868564574A5D826746F30B22470A', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 1, 'chenqiang82', datetime('now','localtime','-4 days','-583 minutes'), '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (105, '648D4D0BB02C496E76F92ECAC193A655', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 1, 'chenqiang82', datetime('now','localtime','-4 days','-538 minutes'), '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (106, 'B7DDF28AAC870271453D977B0D417C80', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 1, 'guohui60', datetime('now','localtime','-8 days','-144 minutes'), '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (107, '8258F5624AC3C1EDEBC1BE9064433A6D', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 1, 'chenqiang82', datetime('now','localtime','-19 days','-652 minutes'), '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (108, '982F592C05E7A1FD5417E53719F52E9B', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 0, '', '', '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (109, '4A806EF290BAC95D2D928914FF0A6FCF', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 0, '', '', '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (110, '9C1294B95C18DCAD4E7490BF71364560', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 0, '', '', '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (111, '0BB3A2373369BCFAA0382629D63317FA', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 0, '', '', '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (112, 'F9836FF68C103910DFBAC96E445CA815', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 0, '', '', '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (113, 'C279A74AB6B6B3188BBAD0710FBBDF23', 4, 12, 6, 17, 7, 0.00, 1, 8.00, 2, '', '', '乙方周卡', datetime('now','localtime','-38 days','-288 minutes')),
    (114, 'FC1B66806AFC59F746FE86C334F036C9', 4, 13, 6, 18, 30, 0.00, 1, 25.00, 1, 'guohui60', datetime('now','localtime','-14 days','-335 minutes'), '乙方月卡', datetime('now','localtime','-30 days','-470 minutes')),
    (115, '8217F8CF33D8FF16C49BB5C8A4232EAA', 4, 13, 6, 18, 30, 0.00, 1, 25.00, 1, 'huanglei21', datetime('now','localtime','-16 days'), '乙方月卡', datetime('now','localtime','-30 days','-470 minutes')),
    (116, 'B652464082644E6FA47FFA2F00E6DEF4', 4, 13, 6, 18, 30, 0.00, 1, 25.00, 0, '', '', '乙方月卡', datetime('now','localtime','-30 days','-470 minutes')),
    (117, 'FCC460DC3A8A4AFAEB4E86C5B1D71F20', 4, 13, 6, 18, 30, 0.00, 1, 25.00, 0, '', '', '乙方月卡', datetime('now','localtime','-30 days','-470 minutes')),
    (118, '76D3FE8B7CFD3B1F20265F1F5A32F3AD', 4, 13, 6, 18, 30, 0.00, 1, 25.00, 0, '', '', '乙方月卡', datetime('now','localtime','-30 days','-470 minutes')),
    (119, 'A07E66CF20AD618D5AFB5D3691504CAF', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 1, 'wangjun96', datetime('now','localtime','-5 days','-652 minutes'), '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (120, '606527D60009093E8B3F8F0902FB0B7E', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 1, 'zhaoyu82', datetime('now','localtime','-3 days','-265 minutes'), '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (121, '6001250847EFF3CF493FD9321A82B135', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 1, 'zhaoyu82', datetime('now','localtime','-19 days','-597 minutes'), '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (122, '65A20932D5725E5ECD609DB5B47CA27B', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 1, 'wangjun96', datetime('now','localtime','-21 days','-323 minutes'), '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (123, '08205E786B75E20CED937B19B4899C71', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 1, 'wangjun96', datetime('now','localtime','-21 days','-36 minutes'), '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (124, 'C05473077FD35B5F948FE2BBE8E1E22E', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 0, '', '', '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (125, 'AFA8D4198A1794F2B53781372B44894F', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 0, '', '', '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (126, '398C456E77A6D6E6E32A4BC768084043', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 0, '', '', '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (127, '2E94910A7A8791E8CED036CB98E583ED', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 0, '', '', '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (128, 'EC1C4FEACBFC854861E3E0C70E501141', 6, 16, 6, 19, 30, 0.00, 1, 12.00, 0, '', '', '签到助手月卡', datetime('now','localtime','-22 days','-49 minutes')),
    (129, '45C77F874A16858FD45D9190ED297292', 6, 16, 7, 20, 30, 0.00, 1, 15.00, 1, 'gaofang20', datetime('now','localtime','-1 days','-839 minutes'), '', datetime('now','localtime','-12 days','-34 minutes')),
    (130, 'A112A18A8C1D2AB6E688C30881428C84', 6, 16, 7, 20, 30, 0.00, 1, 15.00, 0, '', '', '', datetime('now','localtime','-12 days','-34 minutes'));

-- End users: 22 of demo01, 5 of demosub01, 2 of demosub02, 1 of demosub0101, 2 of the author,
-- 7 of agentb01, 2 of agentb0101. groupId NULL = 普通.
INSERT INTO end_users (id, appId, agentId, groupId, user, state, expireTime, tally, open, email, phone, qq, remarks, data, mac, createdTime, createdSite, createdIp, loginTime, loginSite, loginIp) VALUES
    (1, 4, 6, NULL, 'chenqiang82', 0, datetime('now','localtime','+230 days','-431 minutes'), 250.00, 1, 'u10033@foxmail.com', '13538029678', '', '需要发票', '', '12-63-D5-81-43-BB', datetime('now','localtime','-197 days','-347 minutes'), '北京市', '36.185.235.50', datetime('now','localtime','-1148 minutes'), '长沙市', '120.59.198.116'),
    (2, 1, NULL, 1, 'lipeng51', 0, datetime('now','localtime','+10 days','-79 minutes'), 35.50, 3, '', '18618871458', '533745756', '作者回收:原属代理 demosub03', '{"theme":"dark","autoUpdate":1}', '', datetime('now','localtime','-193 days','-619 minutes'), '成都市', '120.61.164.140', datetime('now','localtime','-2 days','-651 minutes'), '上海市', '36.180.120.40'),
    (3, 2, 1, NULL, 'wumin25', 0, datetime('now','localtime','+219 days','-319 minutes'), 0.00, 2, '', '13837047006', '1368899953', '企业采购,开票', '备份路径:D:\账本备份', '75-03-72-7A-22-15', datetime('now','localtime','-186 days','-410 minutes'), '武汉市', '116.249.170.200', datetime('now','localtime','-3 days','-753 minutes'), '长沙市', '58.185.211.147'),
    (4, 1, 1, NULL, 'sunxin29', 0, datetime('now','localtime','-3 days','-67 minutes'), 35.50, 3, 'u10007@126.com', '18642001676', '', '', '{"theme":"dark","autoUpdate":1}', 'FB-C3-18-5F-DC-CA', datetime('now','localtime','-183 days','-336 minutes'), '北京市', '120.141.27.63', datetime('now','localtime','-2 days','-274 minutes'), '深圳市', '58.24.194.80'),
    (5, 1, 3, 1, 'zhuping54', 0, datetime('now','localtime','+190 days','-307 minutes'), 0.00, 1, '', '13909551801', '2332037962', '朋友介绍', '', '', datetime('now','localtime','-182 days','-594 minutes'), '深圳市', '120.181.116.240', datetime('now','localtime','-6 days','-144 minutes'), '厦门市', '222.142.124.138'),
    (6, 4, 1, NULL, 'wangjun31', 0, datetime('now','localtime','+114 days','-260 minutes'), 10.00, 1, 'u10019@foxmail.com', '13966662403', '', '', '{"theme":"dark","autoUpdate":1}', '88-66-71-03-6B-27', datetime('now','localtime','-174 days','-869 minutes'), '北京市', '116.172.93.4', datetime('now','localtime','-363 minutes'), '广州市', '113.164.157.78'),
    (7, 3, 1, NULL, 'chenmin26', 0, datetime('now','localtime','+135 days','-600 minutes'), 0.00, 2, 'u10016@126.com', '13652624709', '', '', '{"theme":"dark","autoUpdate":1}', '3E-C0-8B-AD-49-47', datetime('now','localtime','-171 days','-229 minutes'), '南京市', '113.185.189.237', datetime('now','localtime','-1 days','-1139 minutes'), '成都市', '113.188.17.100'),
    (8, 4, 1, 4, 'zhouting69', 0, datetime('now','localtime','+91 days','-89 minutes'), 10.00, 1, '', '18997824599', '2592340453', '月付用户', '{"theme":"dark","autoUpdate":1}', '', datetime('now','localtime','-168 days','-69 minutes'), '南京市', '222.39.167.168', datetime('now','localtime','-1 days','-662 minutes'), '广州市', '222.6.214.166'),
    (9, 1, NULL, NULL, 'liufang77', 0, datetime('now','localtime','+159 days','-350 minutes'), 10.00, 1, 'u10031@126.com', '17765473594', '', '作者回收:原属代理 demosub03', '', '54-D2-98-4D-23-1F', datetime('now','localtime','-165 days','-450 minutes'), '上海市', '58.50.97.116', datetime('now','localtime','-9 days','-1066 minutes'), '武汉市', '58.213.234.17'),
    (10, 1, 1, 1, 'lilei18', 0, datetime('now','localtime','+10 days','-128 minutes'), 0.00, 1, '', '15094496390', '1876046085', '月付用户', '{"theme":"dark","autoUpdate":1}', '', datetime('now','localtime','-161 days','-91 minutes'), '苏州市', '36.66.17.54', datetime('now','localtime','-5 days','-193 minutes'), '长沙市', '58.94.165.125'),
    (11, 1, 1, 1, 'zhouxin86', 0, datetime('now','localtime','+142 days','-384 minutes'), 10.00, 1, 'u10005@126.com', '15846908773', '', '朋友介绍', '{"theme":"dark","autoUpdate":1}', '', datetime('now','localtime','-160 days','-874 minutes'), '苏州市', '117.63.49.181', datetime('now','localtime','-9 days','-1104 minutes'), '上海市', '117.173.188.206'),
    (12, 1, 1, NULL, 'suntao42', 0, datetime('now','localtime','+125 days','-260 minutes'), 10.00, 3, '', '17795068460', '846691959', '', '备份路径:D:\账本备份', '38-ED-DB-7B-16-96', datetime('now','localtime','-155 days','-619 minutes'), '长沙市', '58.41.253.43', datetime('now','localtime','-10 days','-567 minutes'), '武汉市', '58.114.153.149'),
    (13, 4, 1, NULL, 'liuyan66', 0, datetime('now','localtime','-12 days','-478 minutes'), 250.00, 3, 'u10021@foxmail.com', '', '', '需要发票', '', '36-6D-D0-59-E6-8B', datetime('now','localtime','-151 days','-43 minutes'), '广州市', '120.135.239.145', datetime('now','localtime','-1 days','-232 minutes'), '合肥市', '36.215.131.250'),
    (14, 1, 2, NULL, 'sunhui70', 1, datetime('now','localtime','-17 days','-577 minutes'), 0.00, 1, 'u10025@126.com', '', '', '淘宝渠道', '', '4D-9C-5E-8E-C9-CD', datetime('now','localtime','-146 days','-285 minutes'), '武汉市', '222.176.77.131', datetime('now','localtime','-7 days','-477 minutes'), '成都市', '222.189.136.177'),
    (15, 2, 2, NULL, 'gaofang41', 0, datetime('now','localtime','+33 days','-311 minutes'), 0.00, 1, 'u10026@foxmail.com', '13981100508', '', '企业采购,开票', '', 'D8-84-F5-62-2D-A3', datetime('now','localtime','-142 days','-506 minutes'), '上海市', '222.215.65.179', datetime('now','localtime','-2 days','-118 minutes'), '厦门市', '183.169.199.167'),
    (16, 1, 2, NULL, 'gaoxin84', 0, datetime('now','localtime','+11 days','-98 minutes'), 100.00, 1, 'u10023@foxmail.com', '13645611296', '', '学生优惠', '备份路径:D:\账本备份', '7A-BA-0E-EB-AE-B9', datetime('now','localtime','-132 days','-1110 minutes'), '厦门市', '117.210.160.85', datetime('now','localtime','-3 days','-590 minutes'), '合肥市', '58.29.26.140'),
    (17, 4, 6, NULL, 'guohui60', 1, datetime('now','localtime','+259 days','-106 minutes'), 0.00, 3, '', '18922155566', '763440382', '老客户,续费积极', '{"theme":"dark","autoUpdate":1}', '77-75-5C-D1-54-3C', datetime('now','localtime','-126 days','-469 minutes'), '南京市', '36.203.230.125', datetime('now','localtime','-9 days','-1111 minutes'), '成都市', '120.122.133.29'),
    (18, 2, 1, 3, 'huyan24', 1, datetime('now','localtime','+77 days','-374 minutes'), 0.00, 1, 'u10015@126.com', '15061212086', '', '试用转正式', '{"theme":"dark","autoUpdate":1}', '', datetime('now','localtime','-120 days','-766 minutes'), '苏州市', '113.63.92.233', datetime('now','localtime','-9 days','-314 minutes'), '苏州市', '58.237.96.4'),
    (19, 6, 6, NULL, 'wufang71', 0, datetime('now','localtime','+155 days','-388 minutes'), 10.00, 3, 'u10037@foxmail.com', '15063628607', '', '淘宝渠道', '', '9C-E2-9D-3A-91-A7', datetime('now','localtime','-113 days','-1156 minutes'), '深圳市', '58.90.123.82', datetime('now','localtime','-1 days','-1102 minutes'), '苏州市', '116.220.75.139'),
    (20, 2, 1, NULL, 'huanglei69', 0, datetime('now','localtime','+249 days','-246 minutes'), 0.00, 1, 'u10011@126.com', '13807455958', '', '学生优惠', '', '06-1C-8D-64-09-92', datetime('now','localtime','-105 days','-34 minutes'), '南京市', '183.6.62.92', datetime('now','localtime','-9 days','-944 minutes'), '北京市', '183.2.197.192'),
    (21, 2, 1, NULL, 'zhangxin67', 0, datetime('now','localtime','-6 days','-269 minutes'), 250.00, 2, 'u10013@foxmail.com', '', '', '淘宝渠道', '', '1B-37-1B-54-7A-12', datetime('now','localtime','-103 days','-361 minutes'), '上海市', '58.171.230.245', datetime('now','localtime','-7 days','-1057 minutes'), '武汉市', '58.24.8.116'),
    (22, 6, 7, NULL, 'mawei43', 0, datetime('now','localtime','+14 days','-192 minutes'), 10.00, 1, 'u10040@126.com', '18930187114', '', '', '备份路径:D:\账本备份', 'EF-94-D4-1E-7A-89', datetime('now','localtime','-99 days','-179 minutes'), '广州市', '36.83.236.219', datetime('now','localtime','-6 days','-703 minutes'), '南京市', '222.142.165.23'),
    (23, 3, 1, NULL, 'guoyu25', 1, datetime('now','localtime','-19 days','-347 minutes'), 100.00, 1, 'u10018@126.com', '', '', '闲鱼渠道', '上次同步:成功', '64-89-5F-25-01-94', datetime('now','localtime','-97 days','-358 minutes'), '深圳市', '116.202.54.251', datetime('now','localtime','-3 days','-423 minutes'), '深圳市', '222.250.123.87'),
    (24, 6, 7, 5, 'gaofang20', 0, datetime('now','localtime','+126 days','-371 minutes'), 250.00, 3, '', '13895810674', '2457853582', '朋友介绍', '上次同步:成功', '', datetime('now','localtime','-96 days','-1171 minutes'), '成都市', '116.44.149.14', datetime('now','localtime','-2 days','-457 minutes'), '深圳市', '222.180.243.81'),
    (25, 1, 1, NULL, 'zhangfang18', 0, datetime('now','localtime','+249 days','-319 minutes'), 0.00, 3, 'u10009@163.com', '', '', '需要发票', '上次同步:成功', 'BA-9B-47-D9-E8-8D', datetime('now','localtime','-92 days','-171 minutes'), '广州市', '36.144.116.152', datetime('now','localtime','-10 days','-266 minutes'), '深圳市', '120.252.27.230'),
    (26, 1, 1, NULL, 'zhaojun45', 1, datetime('now','localtime','+35 days','-102 minutes'), 0.00, 3, '', '13690479304', '2183918507', '', '{"theme":"dark","autoUpdate":1}', '85-BB-80-97-6D-1F', datetime('now','localtime','-91 days','-243 minutes'), '南京市', '222.163.89.239', datetime('now','localtime','-3 days','-134 minutes'), '北京市', '113.210.183.210'),
    (27, 3, 1, NULL, 'luoqiang75', 0, datetime('now','localtime','+211 days','-136 minutes'), 10.00, 1, '', '13624640183', '1882129428', '朋友介绍', '上次同步:成功', '', datetime('now','localtime','-84 days','-1024 minutes'), '深圳市', '116.178.240.179', datetime('now','localtime','-2 days','-917 minutes'), '厦门市', '58.188.128.15'),
    (28, 1, 1, NULL, 'guoyan34', 0, datetime('now','localtime','+130 days','-204 minutes'), 0.00, 2, '', '', '2158980556', '闲鱼渠道', '{"theme":"dark","autoUpdate":1}', '8D-81-60-EA-10-F8', datetime('now','localtime','-68 days','-1179 minutes'), '厦门市', '113.108.28.254', datetime('now','localtime','-8 days','-1193 minutes'), '杭州市', '113.126.143.212'),
    (29, 1, 5, NULL, 'huangtao94', 0, datetime('now','localtime','+272 days','-90 minutes'), 0.00, 3, 'u10030@foxmail.com', '15048756890', '', '闲鱼渠道', '', 'C2-A8-9B-4A-67-8B', datetime('now','localtime','-62 days','-722 minutes'), '成都市', '58.109.152.156', datetime('now','localtime','-4 days','-478 minutes'), '杭州市', '113.55.74.219'),
    (30, 1, 1, 1, 'xuting98', 0, datetime('now','localtime','+105 days','-220 minutes'), 250.00, 1, '', '15007231544', '1405265643', '企业采购,开票', '备份路径:D:\账本备份', '', datetime('now','localtime','-60 days','-425 minutes'), '厦门市', '222.159.45.46', datetime('now','localtime','-9 days','-411 minutes'), '长沙市', '58.183.195.204'),
    (31, 4, 1, NULL, 'mawei63', 1, datetime('now','localtime','+95 days','-287 minutes'), 100.00, 1, '', '13927412640', '2275144371', '', '备份路径:D:\账本备份', '8F-D5-AE-B6-12-DC', datetime('now','localtime','-59 days','-282 minutes'), '武汉市', '183.126.202.135', datetime('now','localtime','-2 days','-1019 minutes'), '成都市', '120.103.37.31'),
    (32, 6, 6, NULL, 'zhaoyu82', 1, datetime('now','localtime','-18 days','-322 minutes'), 0.00, 1, 'u10039@qq.com', '', '', '试用转正式', '备份路径:D:\账本备份', '57-8E-B4-B3-72-9C', datetime('now','localtime','-41 days','-771 minutes'), '深圳市', '113.46.108.2', datetime('now','localtime','-4 days','-948 minutes'), '厦门市', '58.32.15.168'),
    (33, 1, 1, NULL, 'sunxin88', 0, datetime('now','localtime','-18 days','-59 minutes'), 100.00, 1, 'u10003@163.com', '', '', '试用转正式', '上次同步:成功', 'AD-59-B9-2E-5D-03', datetime('now','localtime','-36 days','-1044 minutes'), '深圳市', '222.168.68.153', datetime('now','localtime','-4 days','-537 minutes'), '成都市', '120.78.191.192'),
    (34, 2, 1, 3, 'guomin24', 0, datetime('now','localtime','+68 days','-72 minutes'), 35.50, 2, '', '17719042055', '1163317950', '老客户,续费积极', '', '', datetime('now','localtime','-34 days','-952 minutes'), '合肥市', '113.97.128.48', datetime('now','localtime','-7 days','-394 minutes'), '深圳市', '117.30.126.207'),
    (35, 2, 2, 3, 'zhaojing70', 0, datetime('now','localtime','+117 days','-338 minutes'), 0.00, 1, '', '15096588060', '835561014', '试用转正式', '备份路径:D:\账本备份', '', datetime('now','localtime','-33 days','-1073 minutes'), '苏州市', '36.229.158.170', datetime('now','localtime','-10 days','-150 minutes'), '合肥市', '58.171.172.18'),
    (36, 1, 1, NULL, 'wangyan31', 0, datetime('now','localtime','+159 days','-83 minutes'), 0.00, 3, 'u10001@qq.com', '13587453241', '', '淘宝渠道', '上次同步:成功', '0C-3C-3A-11-D0-5E', datetime('now','localtime','-28 days','-135 minutes'), '苏州市', '116.48.8.174', datetime('now','localtime','-5 days','-1071 minutes'), '厦门市', '113.194.250.244'),
    (37, 6, 6, 5, 'wangjun96', 0, datetime('now','localtime','+73 days','-594 minutes'), 35.50, 1, '', '13555756193', '2142161318', '企业采购,开票', '上次同步:成功', '', datetime('now','localtime','-27 days','-649 minutes'), '厦门市', '36.126.24.248', datetime('now','localtime','-7 days','-159 minutes'), '武汉市', '58.202.159.187'),
    (38, 1, 3, NULL, 'hetao26', 0, datetime('now','localtime','+78 days','-456 minutes'), 0.00, 2, 'u10028@qq.com', '18992314169', '', '', '上次同步:成功', '8A-0E-B8-2F-DB-CA', datetime('now','localtime','-23 days','-798 minutes'), '苏州市', '58.144.87.40', datetime('now','localtime','-3 days','-507 minutes'), '长沙市', '120.92.216.82'),
    (39, 1, 2, 1, 'limin37', 0, datetime('now','localtime','+203 days','-199 minutes'), 0.00, 2, '', '13657768740', '426554713', '老客户,续费积极', '备份路径:D:\账本备份', '', datetime('now','localtime','-12 days','-620 minutes'), '南京市', '36.43.246.82', datetime('now','localtime','-9 days','-150 minutes'), '杭州市', '117.51.149.187'),
    (40, 4, 6, 4, 'yanghao98', 0, datetime('now','localtime','+208 days','-438 minutes'), 35.50, 1, '', '15844879732', '1923394885', '', '上次同步:成功', '', datetime('now','localtime','-8 days','-592 minutes'), '成都市', '183.156.47.119', datetime('now','localtime','-1 days','-279 minutes'), '南京市', '222.86.173.79'),
    (41, 4, 6, NULL, 'huanglei21', 0, datetime('now','localtime','-1 days','-495 minutes'), 10.00, 3, 'u10035@foxmail.com', '', '', '学生优惠', '备份路径:D:\账本备份', '0E-C7-59-59-C4-41', datetime('now','localtime','-6 days','-40 minutes'), '杭州市', '183.205.176.154', datetime('now','localtime','-4 days','-1013 minutes'), '广州市', '116.102.19.78');

-- Single codes: 10 of demo01 (2 locked, 2 never used), 2 of demosub01, 3 of agentb01. state 1 正常, 2 锁定.
INSERT INTO single_codes (id, appId, cardsId, agentId, groupId, cdkey, state, lifeTime, expireTime, tally, open, remarks, data, mac, lifeSite, lifeIp, loginTime, loginSite, loginIp, createdTime) VALUES
    (1, 1, 3, 1, NULL, 'DMFAE4DB3FC417B981', 1, datetime('now','localtime','-48 days','-2 minutes'), datetime('now','localtime','-18 days'), 0.00, 1, '', '', '', '苏州市', '113.124.178.15', datetime('now','localtime','-2 days','-19 minutes'), '深圳市', '58.213.253.181', datetime('now','localtime','-49 days')),
    (2, 2, 7, 1, NULL, 'DM4D2B705E3DB69D38', 1, '', '', 0.00, 1, '', '机器名:DESKTOP-3075D7', '', '', '', '', '', '', datetime('now','localtime','-44 days')),
    (3, 6, 16, 6, NULL, 'BM765B72744E0282E2', 2, datetime('now','localtime','-36 days','-396 minutes'), datetime('now','localtime','+24 days'), 0.00, 1, '异常多开,已锁定', '机器名:DESKTOP-794801', '54-89-C9-41-22-75', '深圳市', '222.194.184.245', datetime('now','localtime','-1 days','-102 minutes'), '深圳市', '36.43.51.241', datetime('now','localtime','-41 days')),
    (4, 2, 7, 1, NULL, 'DMF729EA28C0C0C94F', 1, datetime('now','localtime','-39 days','-386 minutes'), datetime('now','localtime','+21 days'), 0.00, 1, '直播间福利', '', '', '深圳市', '222.37.47.10', datetime('now','localtime','-1 days','-583 minutes'), '武汉市', '222.145.68.171', datetime('now','localtime','-40 days')),
    (5, 1, 3, 2, NULL, 'DM91087947D5AFDDF8', 1, datetime('now','localtime','-35 days','-396 minutes'), datetime('now','localtime','-5 days'), 0.00, 1, '客户退款后锁定', '机器名:DESKTOP-DEA005', '68-07-5C-D3-B1-73', '杭州市', '58.211.157.12', datetime('now','localtime','-1 days','-223 minutes'), '武汉市', '116.77.45.188', datetime('now','localtime','-40 days')),
    (6, 1, 3, 1, NULL, 'DM161A5F6FE18E2C2F', 1, '', '', 0.00, 1, '客户退款后锁定', '', '', '', '', '', '', '', datetime('now','localtime','-36 days')),
    (7, 1, 3, 1, NULL, 'DM3456CF8AC44D8222', 1, datetime('now','localtime','-28 days','-227 minutes'), datetime('now','localtime','+2 days'), 0.00, 1, '直播间福利', '机器名:DESKTOP-7C1BD8', '54-8E-EB-58-00-8F', '成都市', '36.155.215.192', datetime('now','localtime','-443 minutes'), '合肥市', '117.194.220.96', datetime('now','localtime','-30 days')),
    (8, 6, 16, 6, NULL, 'BMB9AA8B52CE9C6A97', 1, datetime('now','localtime','-22 days','-496 minutes'), datetime('now','localtime','+8 days'), 0.00, 1, '网吧包机', '', '', '合肥市', '222.161.191.214', datetime('now','localtime','-1 days','-590 minutes'), '长沙市', '183.77.136.231', datetime('now','localtime','-24 days')),
    (9, 1, 3, 2, NULL, 'DM32601504560B443D', 1, '', '', 0.00, 1, '', '', '', '', '', '', '', '', datetime('now','localtime','-21 days')),
    (10, 2, 7, 1, NULL, 'DMC306C882F224770C', 2, datetime('now','localtime','-12 days','-41 minutes'), datetime('now','localtime','+18 days'), 0.00, 1, '异常多开,已锁定', '', '', '武汉市', '36.214.166.215', datetime('now','localtime','-323 minutes'), '合肥市', '117.25.173.32', datetime('now','localtime','-16 days')),
    (11, 1, 3, 1, NULL, 'DMEEA07580F1C6B4E5', 1, datetime('now','localtime','-12 days','-509 minutes'), datetime('now','localtime','+48 days'), 0.00, 1, '工作室批量', '', '', '成都市', '36.203.222.203', datetime('now','localtime','-1 days','-301 minutes'), '成都市', '117.78.164.140', datetime('now','localtime','-14 days')),
    (12, 1, 3, 1, NULL, 'DM5C51C845CCBCBABD', 1, datetime('now','localtime','-11 days','-392 minutes'), datetime('now','localtime','+49 days'), 0.00, 1, '售后补发', '机器名:DESKTOP-90A2CA', 'D7-4A-7C-8B-77-7F', '南京市', '113.63.221.118', datetime('now','localtime','-2 days','-17 minutes'), '武汉市', '222.68.26.175', datetime('now','localtime','-13 days')),
    (13, 1, 3, 1, NULL, 'DM31A87151E72E4467', 2, datetime('now','localtime','-8 days','-300 minutes'), datetime('now','localtime','+52 days'), 0.00, 1, '异常多开,已锁定', '机器名:DESKTOP-907248', '7F-44-15-DA-27-6C', '合肥市', '116.157.42.19', datetime('now','localtime','-1 days','-326 minutes'), '成都市', '117.34.121.5', datetime('now','localtime','-12 days')),
    (14, 6, 16, 6, NULL, 'BMA61E9531FC34EA5B', 1, datetime('now','localtime','-3 days','-516 minutes'), datetime('now','localtime','+57 days'), 0.00, 1, '工作室批量', '机器名:DESKTOP-DC3534', '2D-B1-6A-9F-7F-01', '南京市', '36.71.31.67', datetime('now','localtime','-2 days','-506 minutes'), '深圳市', '117.119.252.140', datetime('now','localtime','-6 days')),
    (15, 2, 7, 1, NULL, 'DMC0910A56223530AB', 1, datetime('now','localtime','-3 days','-564 minutes'), datetime('now','localtime','+57 days'), 0.00, 1, '网吧包机', '机器名:DESKTOP-09FE11', 'DE-A8-D2-AA-24-D8', '深圳市', '120.5.65.176', datetime('now','localtime','-228 minutes'), '成都市', '36.195.77.113', datetime('now','localtime','-4 days'));

-- Operation logs of end users and single codes (type 1 登录, 2 转绑, 3 充值, 4 扣点): 38 rows;
-- end user 3 (wumin25, app 2) has 3.
INSERT INTO user_logs (appId, userId, codeId, type, ip, remarks, createdTime) VALUES
    (2, 3, NULL, 1, '222.119.187.183', '异地登录:苏州市', datetime('now','localtime','-27 days','-657 minutes')),
    (4, 8, NULL, 3, '58.121.31.99', '使用卡密充值 30 天', datetime('now','localtime','-25 days','-613 minutes')),
    (4, 6, NULL, 2, '183.175.148.119', '更换绑定设备', datetime('now','localtime','-24 days','-185 minutes')),
    (1, 10, NULL, 2, '117.64.154.174', '更换绑定设备', datetime('now','localtime','-23 days','-622 minutes')),
    (2, 3, NULL, 1, '116.204.179.5', '登录成功', datetime('now','localtime','-22 days','-413 minutes')),
    (4, 1, NULL, 2, '117.95.228.223', '更换绑定设备', datetime('now','localtime','-20 days','-792 minutes')),
    (1, NULL, 1, 1, '113.102.70.146', '异地登录:厦门市', datetime('now','localtime','-19 days','-505 minutes')),
    (2, NULL, 4, 3, '117.182.253.247', '后台补时 3 天', datetime('now','localtime','-19 days','-503 minutes')),
    (4, 6, NULL, 1, '117.210.190.64', '登录成功', datetime('now','localtime','-19 days','-216 minutes')),
    (1, 4, NULL, 3, '117.216.81.171', '使用卡密充值 7 天', datetime('now','localtime','-19 days','-97 minutes')),
    (1, 4, NULL, 2, '36.114.169.47', '解绑旧设备后重新绑定', datetime('now','localtime','-18 days','-664 minutes')),
    (2, 3, NULL, 2, '116.238.149.183', '解绑旧设备后重新绑定', datetime('now','localtime','-18 days','-612 minutes')),
    (4, 1, NULL, 3, '58.199.139.150', '使用卡密充值 30 天', datetime('now','localtime','-18 days','-417 minutes')),
    (4, 8, NULL, 1, '222.114.45.136', '登录成功', datetime('now','localtime','-18 days','-3 minutes')),
    (1, NULL, 7, 3, '36.8.65.76', '使用卡密充值 7 天', datetime('now','localtime','-16 days','-762 minutes')),
    (4, 6, NULL, 1, '113.22.1.83', '登录成功,版本 4.1.2', datetime('now','localtime','-16 days')),
    (1, NULL, 1, 3, '222.72.51.244', '使用卡密充值 30 天', datetime('now','localtime','-15 days','-730 minutes')),
    (3, 7, NULL, 2, '58.201.182.104', '解绑旧设备后重新绑定', datetime('now','localtime','-15 days','-207 minutes')),
    (3, 7, NULL, 1, '183.69.167.201', '异地登录:北京市', datetime('now','localtime','-14 days','-473 minutes')),
    (4, 8, NULL, 4, '183.112.198.231', '导出报表扣点 1', datetime('now','localtime','-13 days','-287 minutes')),
    (4, 1, NULL, 1, '58.155.109.61', '登录成功', datetime('now','localtime','-13 days','-197 minutes')),
    (2, NULL, 4, 1, '113.216.69.226', '登录成功,版本 2.0.5', datetime('now','localtime','-11 days','-425 minutes')),
    (3, 7, NULL, 1, '120.2.108.197', '登录成功,版本 1.8.0', datetime('now','localtime','-10 days','-333 minutes')),
    (4, 8, NULL, 2, '117.168.76.138', '解绑旧设备后重新绑定', datetime('now','localtime','-10 days','-86 minutes')),
    (1, 10, NULL, 1, '58.187.149.216', '登录成功,版本 3.2.1', datetime('now','localtime','-9 days','-317 minutes')),
    (1, 10, NULL, 1, '183.70.122.179', '异地登录:合肥市', datetime('now','localtime','-8 days','-589 minutes')),
    (1, NULL, 7, 1, '36.92.157.200', '登录成功,版本 3.2.1', datetime('now','localtime','-8 days','-114 minutes')),
    (4, 1, NULL, 1, '117.176.238.203', '登录成功,版本 4.1.2', datetime('now','localtime','-6 days','-884 minutes')),
    (3, 7, NULL, 3, '116.207.208.236', '后台补时 3 天', datetime('now','localtime','-6 days','-661 minutes')),
    (1, 4, NULL, 1, '58.66.74.182', '登录成功,版本 3.2.1', datetime('now','localtime','-6 days','-306 minutes')),
    (1, 4, NULL, 1, '113.103.9.241', '登录成功', datetime('now','localtime','-5 days','-95 minutes')),
    (4, 8, NULL, 1, '36.108.116.65', '登录成功,版本 4.1.2', datetime('now','localtime','-2 days','-898 minutes')),
    (1, 10, NULL, 1, '113.242.8.90', '登录成功,版本 3.2.1', datetime('now','localtime','-2 days','-714 minutes')),
    (1, 10, NULL, 3, '117.200.132.183', '后台补时 3 天', datetime('now','localtime','-2 days','-538 minutes')),
    (1, 10, NULL, 4, '36.248.141.124', '导出报表扣点 1', datetime('now','localtime','-866 minutes')),
    (1, NULL, 7, 1, '58.1.34.125', '登录成功,版本 3.2.1', datetime('now','localtime','-431 minutes')),
    (2, NULL, 4, 1, '36.162.28.40', '异地登录:杭州市', datetime('now','localtime','-287 minutes')),
    (1, NULL, 1, 1, '113.176.198.62', '登录成功', datetime('now','localtime','-271 minutes'));

-- Online sessions: 6 of demo01 (4 registered users, 2 single codes), 1 of demosub01, 2 of agentb01.
INSERT INTO online_sessions (appId, type, userId, codeId, user, version, token, ip, loginTime, pulseTime) VALUES
    (2, 1, 3, NULL, 'wumin25', '2.0.5', 'c7af2d3544f094b28e7fa85bd32bd22c', '222.204.42.132', datetime('now','localtime','-344 minutes'), datetime('now','localtime','-2 minutes')),
    (4, 1, 6, NULL, 'wangjun31', '4.1.2', '23f97e3f34f25f6e445c48f6028e0c18', '222.250.95.61', datetime('now','localtime','-196 minutes'), datetime('now','localtime','-2 minutes')),
    (3, 1, 7, NULL, 'chenmin26', '1.8.0', '3619e3ae025253d179acfe2e8c94e9be', '222.15.64.170', datetime('now','localtime','-364 minutes'), datetime('now','localtime')),
    (4, 1, 8, NULL, 'zhouting69', '4.1.2', '9719141f1b1f3f46adfa67bad1d4d80f', '120.11.68.241', datetime('now','localtime','-382 minutes'), datetime('now','localtime','-1 minutes')),
    (1, 2, NULL, 1, 'DMFAE4DB3FC417B981', '3.2.1', '5fbc010fecf1bbba68cf4d2fac579005', '116.152.77.208', datetime('now','localtime','-42 minutes'), datetime('now','localtime','-2 minutes')),
    (2, 2, NULL, 4, 'DMF729EA28C0C0C94F', '2.0.5', '2fb1576860038b627f325abff433c321', '58.233.191.202', datetime('now','localtime','-115 minutes'), datetime('now','localtime','-1 minutes')),
    (1, 1, 16, NULL, 'gaoxin84', '3.2.1', '719108cb3f55ee2014cae4163ad5f2ac', '183.142.240.203', datetime('now','localtime','-114 minutes'), datetime('now','localtime')),
    (4, 1, 1, NULL, 'chenqiang82', '4.1.2', 'dd42a78211c82a009acdb842701ec9ab', '58.16.14.87', datetime('now','localtime','-349 minutes'), datetime('now','localtime','-1 minutes')),
    (4, 1, 17, NULL, 'guohui60', '4.1.2', '3eb49abc4b6bcccf259088aa7199b663', '120.190.16.46', datetime('now','localtime','-314 minutes'), datetime('now','localtime','-1 minutes'));

-- Card usage log: one row per redeemed card (44 for demo01's cards).
INSERT INTO card_usage_log (cardId, appId, cardsId, agentId, userId, cdkey, user, time, tally, open, lifeTime, lastExpireTime, expireTime, lastTally, backTally, remarks) VALUES
    (4, 1, 3, 1, 30, 'F73703C0646D75216FF61A4B397F450A', 'xuting98', 30, 0.00, 1, datetime('now','localtime','-56 days','-786 minutes'), datetime('now','localtime','-36 days'), datetime('now','localtime','-6 days'), 12.00, 12.00, '后台代充'),
    (12, 1, 1, 1, 33, '3CED65D34CD08843174DA953C26EFBDA', 'sunxin88', 1, 0.00, 1, datetime('now','localtime','-55 days','-891 minutes'), datetime('now','localtime','-55 days'), datetime('now','localtime','-54 days'), 40.00, 40.00, '客户端充值'),
    (22, 1, 1, 1, 28, 'FF3FD49362065F20BCD4BD89652C23F4', 'guoyan34', 1, 0.00, 1, datetime('now','localtime','-53 days','-234 minutes'), datetime('now','localtime','-57 days'), datetime('now','localtime','-52 days'), 12.00, 12.00, '后台代充'),
    (16, 1, 1, 1, 4, '6B53F2E12AD477A013AB600DF1BF8D8F', 'sunxin29', 1, 0.00, 1, datetime('now','localtime','-51 days','-35 minutes'), datetime('now','localtime','-31 days'), datetime('now','localtime','-30 days'), 0.00, 0.00, '客户端充值'),
    (3, 1, 3, 1, 11, 'BDBD8A45F08B0ED92332409BD6788A99', 'zhouxin86', 30, 0.00, 1, datetime('now','localtime','-48 days','-899 minutes'), datetime('now','localtime','-63 days'), datetime('now','localtime','-18 days'), 12.00, 12.00, '客户端充值'),
    (1, 1, 3, 1, 26, 'DE9D3381D00DFB85599069F1730C37B9', 'zhaojun45', 30, 0.00, 1, datetime('now','localtime','-47 days','-758 minutes'), datetime('now','localtime','-62 days'), datetime('now','localtime','-17 days'), 0.00, 0.00, '客户端充值'),
    (41, 3, 10, 1, 23, '026AF4A487CB4DED8032CE97B7DA43C9', 'guoyu25', 30, 0.00, 1, datetime('now','localtime','-47 days','-795 minutes'), datetime('now','localtime','-47 days'), datetime('now','localtime','-17 days'), 12.00, 12.00, '客户端充值'),
    (2, 1, 3, 1, 4, '84A413A62075A7C4D9B0E573B84AF57A', 'sunxin29', 30, 0.00, 1, datetime('now','localtime','-44 days','-374 minutes'), datetime('now','localtime','-44 days'), datetime('now','localtime','-14 days'), 0.00, 0.00, '客户端充值'),
    (35, 2, 7, 1, 34, '1C8B5512FDC25B88886AD0A01EBF438A', 'guomin24', 30, 0.00, 1, datetime('now','localtime','-44 days','-75 minutes'), datetime('now','localtime','-24 days'), datetime('now','localtime','+6 days'), 40.00, 40.00, '后台代充'),
    (32, 2, 7, 1, 3, '9BDF8C0A8D847E81ADA01708E802123F', 'wumin25', 30, 0.00, 1, datetime('now','localtime','-42 days','-328 minutes'), datetime('now','localtime','-42 days'), datetime('now','localtime','-12 days'), 0.00, 0.00, '网页充值'),
    (46, 1, 5, 1, 30, '6B3ADAB72246732C713AFA6EBDAB704B', 'xuting98', 365, 0.00, 2, datetime('now','localtime','-39 days','-372 minutes'), datetime('now','localtime','-39 days'), datetime('now','localtime','+326 days'), 12.00, 12.00, '客户端充值'),
    (33, 2, 7, 1, 34, '4D73E2049EF9ABD5EDF7CF22C4FF693E', 'guomin24', 30, 0.00, 1, datetime('now','localtime','-36 days','-866 minutes'), datetime('now','localtime','-30 days'), datetime('now','localtime'), 0.00, 0.00, '后台代充'),
    (52, 4, 12, 1, 8, '27445329232D005CDB25046F2F528D3D', 'zhouting69', 7, 0.00, 1, datetime('now','localtime','-35 days'), datetime('now','localtime','-50 days'), datetime('now','localtime','-28 days'), 40.00, 40.00, '客户端充值'),
    (42, 3, 10, 1, 23, '78080855E32DAACCBA221C6469BCCE16', 'guoyu25', 30, 0.00, 1, datetime('now','localtime','-32 days','-587 minutes'), datetime('now','localtime','-12 days'), datetime('now','localtime','+18 days'), 12.00, 12.00, '客户端充值'),
    (95, 1, 3, 2, 16, '7C64E0FDE5629308DA2030A3481FD3EF', 'gaoxin84', 30, 0.00, 1, datetime('now','localtime','-31 days','-112 minutes'), datetime('now','localtime','-25 days'), datetime('now','localtime','+5 days'), 40.00, 40.00, '客户端充值'),
    (49, 4, 12, 1, 8, '618F20933B934CABF77F3213A4844104', 'zhouting69', 7, 0.00, 1, datetime('now','localtime','-30 days','-128 minutes'), datetime('now','localtime','-10 days'), datetime('now','localtime','-3 days'), 40.00, 40.00, '后台代充'),
    (20, 1, 1, 1, 30, 'D858ECBD3D216D82AA700F155EA0E11A', 'xuting98', 1, 0.00, 1, datetime('now','localtime','-28 days','-438 minutes'), datetime('now','localtime','-8 days'), datetime('now','localtime','-7 days'), 0.00, 0.00, '客户端充值'),
    (63, 2, 9, 1, 18, '0735D8462AAE2D61E315A2A1B14933EB', 'huyan24', 0, 500.00, 1, datetime('now','localtime','-27 days','-339 minutes'), datetime('now','localtime','-7 days'), datetime('now','localtime','-7 days'), 0.00, 500.00, '客户端充值'),
    (11, 1, 1, 1, 10, '03A32BB579FF66C89F596851376B8F08', 'lilei18', 1, 0.00, 1, datetime('now','localtime','-25 days','-479 minutes'), datetime('now','localtime','-5 days'), datetime('now','localtime','-4 days'), 0.00, 0.00, '客户端充值'),
    (48, 4, 12, 1, 8, '25BB59ED2B2D26D40538629AA51F3675', 'zhouting69', 7, 0.00, 1, datetime('now','localtime','-25 days','-833 minutes'), datetime('now','localtime','-29 days'), datetime('now','localtime','-18 days'), 0.00, 0.00, '客户端充值'),
    (96, 1, 3, 2, 39, '8C84FC790907A4ABE90DE2583D5AA3C3', 'limin37', 30, 0.00, 1, datetime('now','localtime','-25 days','-457 minutes'), datetime('now','localtime','-19 days'), datetime('now','localtime','+11 days'), 0.00, 0.00, '网页充值'),
    (64, 2, 9, 1, 18, '4207724060A4D44E6E92BC8DE76166D8', 'huyan24', 0, 500.00, 1, datetime('now','localtime','-24 days','-778 minutes'), datetime('now','localtime','-28 days'), datetime('now','localtime','-28 days'), 40.00, 540.00, '后台代充'),
    (13, 1, 1, 1, 26, 'A018549A6CF24E2E0D45CA931C33E8DE', 'zhaojun45', 1, 0.00, 1, datetime('now','localtime','-23 days','-358 minutes'), datetime('now','localtime','-17 days'), datetime('now','localtime','-16 days'), 0.00, 0.00, '客户端充值'),
    (66, 2, 9, 1, 3, 'AC1D9AF8B382F9EAEB5645F8C4B5DFA0', 'wumin25', 0, 500.00, 1, datetime('now','localtime','-22 days','-336 minutes'), datetime('now','localtime','-16 days'), datetime('now','localtime','-16 days'), 12.00, 512.00, '客户端充值'),
    (122, 6, 16, 6, 37, '65A20932D5725E5ECD609DB5B47CA27B', 'wangjun96', 30, 0.00, 1, datetime('now','localtime','-21 days','-323 minutes'), datetime('now','localtime','-1 days'), datetime('now','localtime','+29 days'), 0.00, 0.00, '网页充值'),
    (123, 6, 16, 6, 37, '08205E786B75E20CED937B19B4899C71', 'wangjun96', 30, 0.00, 1, datetime('now','localtime','-21 days','-36 minutes'), datetime('now','localtime','-36 days'), datetime('now','localtime','+9 days'), 0.00, 0.00, '后台代充'),
    (107, 4, 12, 6, 1, '8258F5624AC3C1EDEBC1BE9064433A6D', 'chenqiang82', 7, 0.00, 1, datetime('now','localtime','-19 days','-652 minutes'), datetime('now','localtime','-23 days'), datetime('now','localtime','-12 days'), 40.00, 40.00, '客户端充值'),
    (121, 6, 16, 6, 32, '6001250847EFF3CF493FD9321A82B135', 'zhaoyu82', 30, 0.00, 1, datetime('now','localtime','-19 days','-597 minutes'), datetime('now','localtime','-13 days'), datetime('now','localtime','+17 days'), 0.00, 0.00, '客户端充值'),
    (14, 1, 1, 1, 10, '0752F143D250A422148A44F6BCB4E616', 'lilei18', 1, 0.00, 1, datetime('now','localtime','-17 days','-225 minutes'), datetime('now','localtime','+3 days'), datetime('now','localtime','+4 days'), 0.00, 0.00, '客户端充值'),
    (31, 2, 7, 1, 18, '145B8F9DF46EBA5CBD59AB8D8922E2AD', 'huyan24', 30, 0.00, 1, datetime('now','localtime','-16 days','-348 minutes'), datetime('now','localtime','-16 days'), datetime('now','localtime','+14 days'), 0.00, 0.00, '客户端充值'),
    (51, 4, 12, 1, 31, 'B9CF7DE86BEA86611D0C6E050C9D2080', 'mawei63', 7, 0.00, 1, datetime('now','localtime','-16 days','-61 minutes'), datetime('now','localtime','-31 days'), datetime('now','localtime','-9 days'), 0.00, 0.00, '后台代充'),
    (115, 4, 13, 6, 41, '8217F8CF33D8FF16C49BB5C8A4232EAA', 'huanglei21', 30, 0.00, 1, datetime('now','localtime','-16 days'), datetime('now','localtime','+4 days'), datetime('now','localtime','+34 days'), 12.00, 12.00, '网页充值'),
    (19, 1, 1, 1, 26, '760CB0A713C2B174E46245E5FD4ED9C8', 'zhaojun45', 1, 0.00, 1, datetime('now','localtime','-15 days','-259 minutes'), datetime('now','localtime','-19 days'), datetime('now','localtime','-14 days'), 0.00, 0.00, '网页充值'),
    (99, 2, 7, 2, 35, '851AAFE8761320B12CC455471AFB8B1E', 'zhaojing70', 30, 0.00, 1, datetime('now','localtime','-15 days','-771 minutes'), datetime('now','localtime','-9 days'), datetime('now','localtime','+21 days'), 0.00, 0.00, '客户端充值'),
    (21, 1, 1, 1, 11, '6BEA544CAEBCAD7E83B03295A02AE419', 'zhouxin86', 1, 0.00, 1, datetime('now','localtime','-14 days','-850 minutes'), datetime('now','localtime','-8 days'), datetime('now','localtime','-7 days'), 12.00, 12.00, '客户端充值'),
    (50, 4, 12, 1, 31, '8C712235EB411A35860A8DCC96E77179', 'mawei63', 7, 0.00, 1, datetime('now','localtime','-14 days','-547 minutes'), datetime('now','localtime','-8 days'), datetime('now','localtime','-1 days'), 12.00, 12.00, '客户端充值'),
    (114, 4, 13, 6, 17, 'FC1B66806AFC59F746FE86C334F036C9', 'guohui60', 30, 0.00, 1, datetime('now','localtime','-14 days','-335 minutes'), datetime('now','localtime','-18 days'), datetime('now','localtime','+16 days'), 40.00, 40.00, '客户端充值'),
    (59, 1, 6, 1, 12, 'A45CDCA8223411A161A42A328C3AFFF9', 'suntao42', 30, 100.00, 3, datetime('now','localtime','-13 days','-900 minutes'), datetime('now','localtime','-28 days'), datetime('now','localtime','+17 days'), 12.00, 112.00, '网页充值'),
    (15, 1, 1, 1, 28, 'E4F4B273EE5E6718D9F7F9396E11A8FD', 'guoyan34', 1, 0.00, 1, datetime('now','localtime','-12 days','-611 minutes'), datetime('now','localtime','-12 days'), datetime('now','localtime','-11 days'), 40.00, 40.00, '客户端充值'),
    (6, 1, 3, 1, 4, '522BADD15ECA708D7849978DCA933E39', 'sunxin29', 30, 0.00, 1, datetime('now','localtime','-11 days','-46 minutes'), datetime('now','localtime','+9 days'), datetime('now','localtime','+39 days'), 0.00, 0.00, '后台代充'),
    (65, 2, 9, 1, 21, 'C1D4F6355B0CB9CCD9F1607ABA6439FE', 'zhangxin67', 0, 500.00, 1, datetime('now','localtime','-10 days','-374 minutes'), datetime('now','localtime','-25 days'), datetime('now','localtime','-25 days'), 0.00, 500.00, '客户端充值'),
    (83, 1, 2, 1, 36, 'YD124A9BFB0BA924111CADB0BEC2A33815', 'wangyan31', 7, 0.00, 1, datetime('now','localtime','-8 days','-808 minutes'), datetime('now','localtime','+12 days'), datetime('now','localtime','+19 days'), 0.00, 0.00, '客户端充值'),
    (106, 4, 12, 6, 17, 'B7DDF28AAC870271453D977B0D417C80', 'guohui60', 7, 0.00, 1, datetime('now','localtime','-8 days','-144 minutes'), datetime('now','localtime','-8 days'), datetime('now','localtime','-1 days'), 0.00, 0.00, '网页充值'),
    (17, 1, 1, 1, 25, '41019D4AD7DDFF782E253131EF71CE7D', 'zhangfang18', 1, 0.00, 1, datetime('now','localtime','-6 days','-217 minutes'), datetime('now','localtime','-21 days'), datetime('now','localtime','-5 days'), 40.00, 40.00, '客户端充值'),
    (34, 2, 7, 1, 21, 'D2E95DB099EB74ED868B4D7618B5784B', 'zhangxin67', 30, 0.00, 1, datetime('now','localtime','-6 days','-206 minutes'), datetime('now','localtime','+14 days'), datetime('now','localtime','+44 days'), 40.00, 40.00, '客户端充值'),
    (36, 2, 7, 1, 21, 'F0BCBAD823FE950252800BDDFB381FDC', 'zhangxin67', 30, 0.00, 1, datetime('now','localtime','-6 days','-295 minutes'), datetime('now','localtime'), datetime('now','localtime','+30 days'), 12.00, 12.00, '网页充值'),
    (58, 1, 6, 1, 25, '40F7407772D6560E50ED2D0438D8533F', 'zhangfang18', 30, 100.00, 3, datetime('now','localtime','-6 days','-665 minutes'), datetime('now','localtime','-6 days'), datetime('now','localtime','+24 days'), 40.00, 140.00, '客户端充值'),
    (76, 4, 13, 1, 8, '43C071F5D42A1221A93BD266870FEA7D', 'zhouting69', 30, 0.00, 1, datetime('now','localtime','-6 days','-798 minutes'), datetime('now','localtime'), datetime('now','localtime','+30 days'), 40.00, 40.00, '客户端充值'),
    (82, 1, 2, 1, 36, 'YDA4723B79B4B8A8F0C253AD466DAEDD61', 'wangyan31', 7, 0.00, 1, datetime('now','localtime','-6 days','-533 minutes'), datetime('now','localtime','-21 days'), datetime('now','localtime','+1 days'), 40.00, 40.00, '客户端充值'),
    (119, 6, 16, 6, 37, 'A07E66CF20AD618D5AFB5D3691504CAF', 'wangjun96', 30, 0.00, 1, datetime('now','localtime','-5 days','-652 minutes'), datetime('now','localtime','-5 days'), datetime('now','localtime','+25 days'), 12.00, 12.00, '后台代充'),
    (104, 4, 12, 6, 1, '5509868564574A5D826746F30B22470A', 'chenqiang82', 7, 0.00, 1, datetime('now','localtime','-4 days','-583 minutes'), datetime('now','localtime','+16 days'), datetime('now','localtime','+23 days'), 40.00, 40.00, '后台代充'),
    (105, 4, 12, 6, 1, '648D4D0BB02C496E76F92ECAC193A655', 'chenqiang82', 7, 0.00, 1, datetime('now','localtime','-4 days','-538 minutes'), datetime('now','localtime','-4 days'), datetime('now','localtime','+3 days'), 0.00, 0.00, '网页充值'),
    (43, 3, 10, 1, 27, 'A4885D2C08D249F541933FAB0CBFF9F9', 'luoqiang75', 30, 0.00, 1, datetime('now','localtime','-3 days','-402 minutes'), datetime('now','localtime','+17 days'), datetime('now','localtime','+47 days'), 0.00, 0.00, '网页充值'),
    (77, 4, 13, 1, 6, 'D8B131CE41F5107B55D163908C5C068C', 'wangjun31', 30, 0.00, 1, datetime('now','localtime','-3 days','-395 minutes'), datetime('now','localtime','-3 days'), datetime('now','localtime','+27 days'), 12.00, 12.00, '网页充值'),
    (102, 1, 3, 3, 38, '504F8E50207E5428FA67DC6803F214D0', 'hetao26', 30, 0.00, 1, datetime('now','localtime','-3 days','-141 minutes'), datetime('now','localtime','-7 days'), datetime('now','localtime','+27 days'), 0.00, 0.00, '客户端充值'),
    (120, 6, 16, 6, 32, '606527D60009093E8B3F8F0902FB0B7E', 'zhaoyu82', 30, 0.00, 1, datetime('now','localtime','-3 days','-265 minutes'), datetime('now','localtime','-7 days'), datetime('now','localtime','+27 days'), 0.00, 0.00, '客户端充值'),
    (73, 1, 4, 1, 12, '0812C685C58901AD08A0FDE98E3D4766', 'suntao42', 90, 0.00, 2, datetime('now','localtime','-2 days','-437 minutes'), datetime('now','localtime','-6 days'), datetime('now','localtime','+88 days'), 12.00, 12.00, '后台代充'),
    (18, 1, 1, 1, 28, '030D2143A2864C7B14DB5B0697ECE74F', 'guoyan34', 1, 0.00, 1, datetime('now','localtime','-1 days','-707 minutes'), datetime('now','localtime','-1 days'), datetime('now','localtime'), 0.00, 0.00, '客户端充值'),
    (81, 1, 2, 1, 33, 'YDB094E14441BED4DAF38559B572278116', 'sunxin88', 7, 0.00, 1, datetime('now','localtime','-1 days','-379 minutes'), datetime('now','localtime','+19 days'), datetime('now','localtime','+26 days'), 0.00, 0.00, '客户端充值'),
    (94, 1, 3, 2, 16, '7157C5BE5BB74B2F68AC44544A7201CC', 'gaoxin84', 30, 0.00, 1, datetime('now','localtime','-1 days','-476 minutes'), datetime('now','localtime','-5 days'), datetime('now','localtime','+29 days'), 0.00, 0.00, '客户端充值'),
    (129, 6, 16, 7, 24, '45C77F874A16858FD45D9190ED297292', 'gaofang20', 30, 0.00, 1, datetime('now','localtime','-1 days','-839 minutes'), datetime('now','localtime','-1 days'), datetime('now','localtime','+29 days'), 0.00, 0.00, '网页充值');

-- Software messages: 7 from demo01's users, 1 from demosub01's, 2 from agentb01's.
INSERT INTO app_messages (appId, agentId, version, user, contact, data, createdTime) VALUES
    (3, 1, '1.8.0', 'guoyu25', 'QQ 88990011', '机器人回复太慢了,高峰期延迟十几秒。', datetime('now','localtime','-40 days','-680 minutes')),
    (3, 1, '1.8.0', 'guoyu25', '邮箱 shop@163.com', '能否支持抖音小店的订单同步?', datetime('now','localtime','-38 days','-628 minutes')),
    (4, 1, '4.1.2', 'zhouting69', 'QQ 55667788', '批量加字幕的字体能不能自定义?', datetime('now','localtime','-32 days','-293 minutes')),
    (2, 1, '2.0.5', 'wumin25', '13812340000', '传输到一半断网后不能续传,请检查。', datetime('now','localtime','-29 days','-835 minutes')),
    (6, 6, '2.3.0', 'zhaoyu82', 'QQ 99887766', '签到提醒时间能改成提前十分钟吗?', datetime('now','localtime','-25 days','-615 minutes')),
    (1, 1, '3.2.1', 'suntao42', '微信 zhangkuaiji', '希望增加多账套切换功能,我们有三家公司要记账。', datetime('now','localtime','-21 days','-746 minutes')),
    (1, 1, '3.2.1', 'wangyan31', '13698765432', '续费后到期时间没有变,麻烦处理一下。', datetime('now','localtime','-16 days','-598 minutes')),
    (6, 6, '2.3.0', 'wangjun96', '微信 lin_teacher', '换了电脑怎么解绑旧设备?', datetime('now','localtime','-10 days','-277 minutes')),
    (1, 2, '3.2.1', 'gaoxin84', '', '新版本很好用,界面清爽多了,点赞!', datetime('now','localtime','-9 days','-678 minutes')),
    (1, 1, '3.2.1', 'guoyan34', 'QQ 1234567', '导出Excel报表时偶尔卡住,能否优化一下?', datetime('now','localtime','-3 days','-893 minutes'));

-- Agent recharge cards: 5 issued by the author, 6 created by demo01 (4 unused, 1 used by
-- demosub01, 1 locked), 2 created by agentb01.
INSERT INTO recharge_cards (agentId, cdkey, price, state, usedBy, lifeUser, lifeTime, remarks, createdTime) VALUES
    (NULL, 'AUTHORRECHARGE000000000000000001', 100.00, 0, NULL, '', '', '作者发放:演示充值卡', datetime('now','localtime','-65 days','-120 minutes')),
    (NULL, 'AUTHORRECHARGE000000000000000002', 50.00, 0, NULL, '', '', '作者发放:演示充值卡', datetime('now','localtime','-65 days','-120 minutes')),
    (NULL, 'AUTHORRECHARGE000000000000000003', 200.00, 0, NULL, '', '', '作者发放:演示充值卡', datetime('now','localtime','-65 days','-120 minutes')),
    (NULL, 'AUTHORRECHARGE000000000000000004', 88.00, 1, NULL, '', '', '作者发放:已挂失锁定', datetime('now','localtime','-65 days','-120 minutes')),
    (NULL, 'AUTHORRECHARGE000000000000000005', 500.00, 0, 1, 'demo01', datetime('now','localtime','-47 days','-30 minutes'), '作者发放:开户赠送', datetime('now','localtime','-65 days','-120 minutes')),
    (1, 'DEMORECHARGE00000000000000000101', 50.00, 0, 2, 'demosub01', datetime('now','localtime','-34 days','-30 minutes'), '给下级的试用卡', datetime('now','localtime','-35 days','-120 minutes')),
    (1, 'DEMORECHARGE00000000000000000102', 50.00, 0, NULL, '', '', '给下级的试用卡', datetime('now','localtime','-35 days','-120 minutes')),
    (1, 'DEMORECHARGE00000000000000000103', 50.00, 1, NULL, '', '', '误发,已锁定', datetime('now','localtime','-35 days','-120 minutes')),
    (1, 'DEMORECHARGE00000000000000000104', 100.00, 0, NULL, '', '', '月度奖励', datetime('now','localtime','-25 days','-120 minutes')),
    (1, 'DEMORECHARGE00000000000000000105', 100.00, 0, NULL, '', '', '月度奖励', datetime('now','localtime','-25 days','-120 minutes')),
    (1, 'DEMORECHARGE00000000000000000106', 100.00, 0, NULL, '', '', '月度奖励', datetime('now','localtime','-25 days','-120 minutes')),
    (6, 'AGENTBRECHARGE000000000000000201', 30.00, 0, NULL, '', '', '乙方下级试用', datetime('now','localtime','-16 days','-120 minutes')),
    (6, 'AGENTBRECHARGE000000000000000202', 30.00, 0, NULL, '', '', '乙方下级试用', datetime('now','localtime','-16 days','-120 minutes'));

-- Shop: demo01 has 3 categories (one off sale) with 6 goods; agentb01 1 category with 2 goods.
INSERT INTO shop_categories (id, agentId, name, state, sort, remarks, createdTime) VALUES
    (1, 1, '热销软件', 0, 10, '首页推荐位', datetime('now','localtime','-40 days')),
    (2, 1, '企业服务', 0, 20, '面向公司客户', datetime('now','localtime','-39 days')),
    (3, 1, '双十一活动', 1, 30, '活动结束,已下架', datetime('now','localtime','-38 days')),
    (4, 6, '乙方精选', 0, 1, '', datetime('now','localtime','-30 days'));

INSERT INTO goods (id, classId, appId, cardsId, name, state, price, count, sort, remarks, createdTime) VALUES
    (1, 1, 1, 3, '记账助手月卡', 0, 35.00, 999, 1, '自动发卡,秒到账', datetime('now','localtime','-36 days')),
    (2, 1, 1, 1, '记账助手天卡', 0, 3.00, 500, 2, '新用户体验', datetime('now','localtime','-35 days')),
    (3, 1, 2, 7, '极速传输月卡', 0, 19.90, 300, 3, '', datetime('now','localtime','-34 days')),
    (4, 2, 3, 10, '客服机器人月卡', 0, 129.00, 100, 1, '含远程部署指导', datetime('now','localtime','-33 days')),
    (5, 2, 1, 5, '记账助手年卡', 0, 328.00, 50, 2, '企业开票请备注', datetime('now','localtime','-32 days')),
    (6, 3, 4, 12, '剪辑工具周卡(活动)', 1, 9.90, 0, 1, '活动价,已结束', datetime('now','localtime','-31 days')),
    (7, 4, 4, 13, '剪辑月卡', 0, 45.00, 200, 1, '', datetime('now','localtime','-30 days')),
    (8, 4, 6, 16, '签到助手月卡', 0, 22.00, 200, 2, '', datetime('now','localtime','-29 days'));

-- Payment accounts: demo01 3 (one 停用) with 5 fixed-amount codes; agentb01 1 with 1.
INSERT INTO payment_accounts (id, agentId, name, type, state, count, price, code, remarks, createdTime) VALUES
    (1, 1, '支付宝主账户', 1, 0, 500, 5000.00, 'https://qr.alipay.com/fkx10086demo01a', '日常收款', datetime('now','localtime','-45 days')),
    (2, 1, '微信收款码', 2, 0, 300, 3000.00, 'wxp://f2f0demo01weixinpay', '', datetime('now','localtime','-44 days')),
    (3, 1, '备用支付宝', 1, 1, 100, 1000.00, 'https://qr.alipay.com/fkx10086demo01b', '风控中,暂停使用', datetime('now','localtime','-20 days')),
    (4, 6, '乙方支付宝', 1, 0, 200, 2000.00, 'https://qr.alipay.com/fkx66668888b', '', datetime('now','localtime','-35 days'));

INSERT INTO fixed_codes (id, mentId, money, state, code, remarks, createdTime) VALUES
    (1, 1, 35.00, 0, 'https://qr.alipay.com/fkx35demo01', '月卡价', datetime('now','localtime','-44 days')),
    (2, 1, 3.00, 0, 'https://qr.alipay.com/fkx03demo01', '天卡价', datetime('now','localtime','-44 days')),
    (3, 1, 328.00, 1, 'https://qr.alipay.com/fkx328demo01', '年卡价,暂停', datetime('now','localtime','-43 days')),
    (4, 2, 19.90, 0, 'wxp://f2f0fix1990demo01', '', datetime('now','localtime','-43 days')),
    (5, 2, 129.00, 0, 'wxp://f2f0fix129demo01', '客服机器人', datetime('now','localtime','-42 days')),
    (6, 4, 45.00, 0, 'https://qr.alipay.com/fkx45agentb', '', datetime('now','localtime','-34 days'));

-- Orders: demo01 10 (6 已完成, 4 未支付), agentb01 2. info = delivered keys from the owner's unused stock.
INSERT INTO orders (id, agentId, orderId, goodsId, appId, cardsId, mentId, orderType, type, state, count, price, pricePay, feePay, contact, ip, remarks, info, payTime, createdTime) VALUES
    (1, 1, 'DD202612021037', 1, 1, 3, 1, 1, 1, 1, 1, 35.00, 34.99, 0.21, '13912340000', '222.141.138.236', '买家留言:尽快发货', '8E21CE007655FA06ECE737481A4F042F', datetime('now','localtime','-30 days','-440 minutes'), datetime('now','localtime','-30 days','-445 minutes')),
    (2, 1, 'DD202612031074', 2, 1, 1, 1, 1, 1, 1, 2, 6.00, 5.98, 0.04, 'QQ 87654321', '117.63.125.231', '', '1456D2E9D05462862B51293AADF763A9
9814BA0340C4DC40A41C814214332B7D', datetime('now','localtime','-27 days','-448 minutes'), datetime('now','localtime','-27 days','-453 minutes')),
    (3, 1, 'DD202612041111', 3, 2, 7, 2, 1, 2, 1, 1, 19.90, 19.90, 0.12, '微信 abc_shop', '58.234.75.83', '自动发卡', 'D62E1159D8B7645166F472C740FA8DD8', datetime('now','localtime','-25 days','-697 minutes'), datetime('now','localtime','-25 days','-702 minutes')),
    (4, 1, 'DD202612051148', 1, 1, 3, 2, 1, 2, 0, 1, 35.00, 0.00, 0.00, '15011112222', '117.55.8.141', '买家未付款', '', '', datetime('now','localtime','-22 days','-24 minutes')),
    (5, 1, 'DD202612061185', 4, 3, 10, 1, 1, 1, 1, 1, 129.00, 128.98, 0.77, 'QQ 11223344', '36.192.25.209', '', '050DA69E5465020ECBBF544C1F231CCA', datetime('now','localtime','-20 days','-719 minutes'), datetime('now','localtime','-20 days','-724 minutes')),
    (6, 1, 'DD202612071222', 5, 1, 5, 1, 1, 1, 0, 1, 328.00, 0.00, 0.00, 'QQ 12345678', '116.62.58.75', '', '', '', datetime('now','localtime','-15 days','-81 minutes')),
    (7, 1, 'DD202612081259', 1, 1, 3, 1, 1, 1, 1, 1, 35.00, 34.99, 0.21, '13912340000', '113.81.136.60', '买家留言:尽快发货', '4B933260552F131282F2B2E65E13E23B', datetime('now','localtime','-9 days','-769 minutes'), datetime('now','localtime','-9 days','-774 minutes')),
    (8, 1, 'DD202612091296', 3, 2, 7, 2, 1, 2, 0, 2, 39.80, 0.00, 0.00, 'QQ 87654321', '222.251.38.178', '超时未支付', '', '', datetime('now','localtime','-6 days','-96 minutes')),
    (9, 1, 'DD202612101333', 2, 1, 1, 2, 1, 2, 1, 1, 3.00, 3.00, 0.02, '微信 abc_shop', '183.20.144.216', '自动发卡', '9415DBA4ABB139358196545687626802', datetime('now','localtime','-3 days','-571 minutes'), datetime('now','localtime','-3 days','-576 minutes')),
    (10, 1, 'DD202612111370', 1, 1, 3, 1, 1, 1, 0, 1, 35.00, 0.00, 0.00, '15011112222', '117.82.222.82', '买家未付款', '', '', datetime('now','localtime','-243 minutes')),
    (11, 6, 'DD202612121407', 7, 4, 13, 4, 1, 1, 1, 1, 45.00, 44.98, 0.27, 'QQ 11223344', '183.87.34.34', '', '76D3FE8B7CFD3B1F20265F1F5A32F3AD', datetime('now','localtime','-12 days','-229 minutes'), datetime('now','localtime','-12 days','-234 minutes')),
    (12, 6, 'DD202612131444', 8, 6, 16, 4, 1, 1, 0, 1, 22.00, 0.00, 0.00, 'QQ 12345678', '183.21.186.245', '', '', '', datetime('now','localtime','-5 days','-468 minutes'));

-- The keys delivered by completed orders: unused stock of the owner, marked with the order.
UPDATE cards SET orderRowId = 1 WHERE cdkey = '8E21CE007655FA06ECE737481A4F042F';
UPDATE cards SET orderRowId = 2 WHERE cdkey = '1456D2E9D05462862B51293AADF763A9';
UPDATE cards SET orderRowId = 2 WHERE cdkey = '9814BA0340C4DC40A41C814214332B7D';
UPDATE cards SET orderRowId = 3 WHERE cdkey = 'D62E1159D8B7645166F472C740FA8DD8';
UPDATE cards SET orderRowId = 5 WHERE cdkey = '050DA69E5465020ECBBF544C1F231CCA';
UPDATE cards SET orderRowId = 7 WHERE cdkey = '4B933260552F131282F2B2E65E13E23B';
UPDATE cards SET orderRowId = 9 WHERE cdkey = '9415DBA4ABB139358196545687626802';
UPDATE cards SET orderRowId = 11 WHERE cdkey = '76D3FE8B7CFD3B1F20265F1F5A32F3AD';

-- Transfer records: demo01 20 (6 matched to orders, 14 unmatched; 17 支付宝, 12 of them remarked
-- "扫码收款 NN"), agentb01 2.
INSERT INTO transfer_records (agentId, mentId, orderRowId, type, state, money, name, remarks, createdTime) VALUES
    (1, 1, 1, 1, 1, 34.99, '李*明', '订单 DD202612021037 已匹配', datetime('now','localtime','-30 days','-440 minutes')),
    (1, 1, 2, 1, 1, 5.98, '王*', '订单 DD202612031074 已匹配', datetime('now','localtime','-27 days','-448 minutes')),
    (1, 2, 3, 2, 1, 19.90, '陈*华', '订单 DD202612041111 已匹配', datetime('now','localtime','-25 days','-697 minutes')),
    (1, 1, 5, 1, 1, 128.98, '张*', '订单 DD202612061185 已匹配', datetime('now','localtime','-20 days','-719 minutes')),
    (6, 4, 11, 1, 1, 44.98, '李*明', '订单 DD202612121407 已匹配', datetime('now','localtime','-12 days','-229 minutes')),
    (1, 1, NULL, 1, 0, 50.00, '赵*', '未匹配到订单,金额不符', datetime('now','localtime','-11 days','-200 minutes')),
    (1, 1, 7, 1, 1, 34.99, '王*', '订单 DD202612081259 已匹配', datetime('now','localtime','-9 days','-769 minutes')),
    (1, 2, NULL, 2, 0, 8.88, '孙*', '未匹配:可能是红包', datetime('now','localtime','-8 days','-60 minutes')),
    (6, 4, NULL, 1, 0, 100.00, '周*', '未匹配', datetime('now','localtime','-4 days','-60 minutes')),
    (1, 2, 9, 2, 1, 3.00, '刘*', '订单 DD202612101333 已匹配', datetime('now','localtime','-3 days','-571 minutes')),
    (1, 1, NULL, 1, 0, 10.00, '扫码用户1', '扫码收款 01', datetime('now','localtime','-2 days','-30 minutes')),
    (1, 1, NULL, 1, 0, 11.00, '扫码用户2', '扫码收款 02', datetime('now','localtime','-2 days','-37 minutes')),
    (1, 1, NULL, 1, 0, 12.00, '扫码用户3', '扫码收款 03', datetime('now','localtime','-2 days','-44 minutes')),
    (1, 1, NULL, 1, 0, 13.00, '扫码用户4', '扫码收款 04', datetime('now','localtime','-2 days','-51 minutes')),
    (1, 1, NULL, 1, 0, 14.00, '扫码用户5', '扫码收款 05', datetime('now','localtime','-2 days','-58 minutes')),
    (1, 1, NULL, 1, 0, 15.00, '扫码用户6', '扫码收款 06', datetime('now','localtime','-2 days','-65 minutes')),
    (1, 1, NULL, 1, 0, 16.00, '扫码用户7', '扫码收款 07', datetime('now','localtime','-1 days','-72 minutes')),
    (1, 1, NULL, 1, 0, 17.00, '扫码用户8', '扫码收款 08', datetime('now','localtime','-1 days','-79 minutes')),
    (1, 1, NULL, 1, 0, 18.00, '扫码用户9', '扫码收款 09', datetime('now','localtime','-1 days','-86 minutes')),
    (1, 1, NULL, 1, 0, 19.00, '扫码用户10', '扫码收款 10', datetime('now','localtime','-1 days','-93 minutes')),
    (1, 1, NULL, 1, 0, 20.00, '扫码用户11', '扫码收款 11', datetime('now','localtime','-1 days','-100 minutes')),
    (1, 1, NULL, 1, 0, 21.00, '扫码用户12', '扫码收款 12', datetime('now','localtime','-1 days','-107 minutes'));


-- Agent management: nine more direct sub-agents of demo01 (ids 8-16, no users, cards or
-- balance of their own), so that its agent list runs to two pages of ten. With them demo01 has
-- 12 direct sub-agents and 13 in its subtree.
INSERT INTO agents (id, parentId, userName, pwd_hash, name, phone, qq, state, balance, remarks, createdTime) VALUES
    (8, 1, 'demosub04', '!seed', '华北分销老赵', '13511112222', '61234501', 0, 0.00, '京津冀渠道', datetime('now','localtime','-58 days','-300 minutes')),
    (9, 1, 'demosub05', '!seed', '西南分销小刘', '13522223333', '61234502', 0, 0.00, '川渝地区', datetime('now','localtime','-55 days','-300 minutes')),
    (10, 1, 'demosub06', '!seed', '东北分销大张', '13533334444', '61234503', 0, 0.00, '', datetime('now','localtime','-52 days','-300 minutes')),
    (11, 1, 'demosub07', '!seed', '校园代理小陈', '', '', 0, 0.00, '大学城推广', datetime('now','localtime','-49 days','-300 minutes')),
    (12, 1, 'demosub08', '!seed', '淘宝店铺一号', '13544445555', '', 0, 0.00, '网店代发', datetime('now','localtime','-46 days','-300 minutes')),
    (13, 1, 'demosub09', '!seed', '淘宝店铺二号', '13555556666', '', 0, 0.00, '网店代发', datetime('now','localtime','-43 days','-300 minutes')),
    (14, 1, 'demosub10', '!seed', '西北分销老马', '', '61234507', 1, 0.00, '长期未活跃,已锁定', datetime('now','localtime','-40 days','-300 minutes')),
    (15, 1, 'demosub11', '!seed', '华中分销阿杰', '13566667777', '61234508', 0, 0.00, '武汉长沙', datetime('now','localtime','-30 days','-300 minutes')),
    (16, 1, 'demosub12', '!seed', '试用代理', '', '', 0, 0.00, '新开试用账号', datetime('now','localtime','-10 days','-300 minutes'));
