-- Data model of orvandel-service (SQLite 3.38+ for the JSON functions used by the views).
--
-- Conventions
--   * Run with PRAGMA foreign_keys = ON; every statement here is idempotent (IF NOT EXISTS,
--     INSERT OR IGNORE, views dropped and re-created), so the service applies it on every start.
--     A table's definition may change here: before the script, the service rebuilds a table of
--     an older store whose definition differs to this one, with all its rows (core/store_setup).
--   * Column names equal the reply keys wherever a column is sent as is (createdTime, lastPrice,
--     backPrice, cdkey, ...), so list queries select them directly. Keys that the protocol spells
--     differently per action (appid/appId, cardsid/cardsId) are the camel-case form here.
--   * Times shown to people are local-time texts "YYYY-MM-DD HH:MM:SS"; '' means "never/none".
--     Service-internal times (sessions, captchas, nonces) are Unix seconds.
--   * Money and points are REAL rounded to cents: every write must store round(x, 2). The CHECKs
--     reject an unrounded sum, so 0.1 + 0.2 can never leak into a balance.
--   * States are small integers; the display texts live in the views at the end of this file.
--   * Owner columns (agentId) scope every query: an agent reads and changes rows whose agentId is
--     its own id or one of its sub-agents' ids. agentId NULL on end users, single codes and
--     messages means "belongs to the author" (the top of the tree, not an agent account).

-- Service settings (client version, release notes, shop address, session idle limit).
CREATE TABLE IF NOT EXISTS settings (
    key   TEXT PRIMARY KEY,
    value TEXT NOT NULL
) WITHOUT ROWID;

INSERT OR IGNORE INTO settings (key, value) VALUES
    ('clientVersion', '2022.6.18'),
    ('clientNotes', ''),
    ('shopUrl', 'http://127.0.0.1:8790/shop/'),
    ('sessionIdleSeconds', '7200');

-- Agents and sub-agents. parentId NULL: a top-level agent, authorised by the author.
CREATE TABLE IF NOT EXISTS agents (
    id            INTEGER PRIMARY KEY,
    parentId      INTEGER REFERENCES agents(id) ON DELETE RESTRICT,
    userName      TEXT NOT NULL UNIQUE CHECK (length(userName) BETWEEN 3 AND 16),
    -- libsodium crypto_pwhash_str text; '!seed' only in freshly loaded demo data, replaced by
    -- the service before it listens (see demo.sql). Never a plain password.
    pwd_hash      TEXT NOT NULL CHECK (pwd_hash LIKE '$argon2%' OR pwd_hash = '!seed'),
    name          TEXT NOT NULL DEFAULT '' CHECK (length(name) <= 20),
    phone         TEXT NOT NULL DEFAULT '' CHECK (length(phone) <= 32),
    qq            TEXT NOT NULL DEFAULT '' CHECK (length(qq) <= 32),
    state         INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),          -- 0 正常, 1 锁定
    balance       REAL NOT NULL DEFAULT 0
                  CHECK (balance >= 0 AND balance <= 99999999 AND balance = round(balance, 2)),
    remarks       TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    -- The power document, one flag per key, in the order the powers form lists them.
    power_agent   INTEGER NOT NULL DEFAULT 0 CHECK (power_agent IN (0, 1)),
    power_msg     INTEGER NOT NULL DEFAULT 0 CHECK (power_msg IN (0, 1)),
    power_userData INTEGER NOT NULL DEFAULT 0 CHECK (power_userData IN (0, 1)),
    power_mac     INTEGER NOT NULL DEFAULT 0 CHECK (power_mac IN (0, 1)),
    power_pwd     INTEGER NOT NULL DEFAULT 0 CHECK (power_pwd IN (0, 1)),
    power_pwds    INTEGER NOT NULL DEFAULT 0 CHECK (power_pwds IN (0, 1)),
    power_online  INTEGER NOT NULL DEFAULT 0 CHECK (power_online IN (0, 1)),
    power_renew   INTEGER NOT NULL DEFAULT 0 CHECK (power_renew IN (0, 1)),
    power_userDel INTEGER NOT NULL DEFAULT 0 CHECK (power_userDel IN (0, 1)),
    power_outCard INTEGER NOT NULL DEFAULT 0 CHECK (power_outCard IN (0, 1)),
    createdTime   TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
                  CHECK (createdTime GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'),
    -- Monitor app: the binding key, its last sign of life, the last payment it reported, its fee.
    userkey       TEXT NOT NULL UNIQUE DEFAULT (lower(hex(randomblob(16)))),
    activeTime    TEXT NOT NULL DEFAULT '',
    paymentTime   TEXT NOT NULL DEFAULT '',
    agentFee      REAL NOT NULL DEFAULT 0 CHECK (agentFee >= 0 AND agentFee = round(agentFee, 2)),
    -- Shop settings (reply keys storeName, storeQq, notice, type, alipay, wxpay).
    storeName     TEXT NOT NULL DEFAULT '' CHECK (length(storeName) <= 30),
    storeQq       TEXT NOT NULL DEFAULT '' CHECK (length(storeQq) <= 32),
    notice        TEXT NOT NULL DEFAULT '' CHECK (length(notice) <= 1000),
    storeType     INTEGER NOT NULL DEFAULT 0 CHECK (storeType IN (0, 1)),      -- 0 金额递增, 1 金额递减
    alipay        INTEGER NOT NULL DEFAULT 1 CHECK (alipay IN (0, 1)),
    wxpay         INTEGER NOT NULL DEFAULT 1 CHECK (wxpay IN (0, 1)),
    CHECK (parentId IS NULL OR parentId <> id)
);
CREATE INDEX IF NOT EXISTS agents_parent ON agents(parentId);

-- The agent tree as a closure table: a row for each agent and each agent above it (ancestor,
-- descendant, how many levels apart), the agent itself at depth 0. The triggers keep it in the
-- transaction of every insert and move of an agent, so an agent's scope is its rows
-- (WHERE ancestor = ?) and a scope check one look-up of the primary key.
CREATE TABLE IF NOT EXISTS agent_tree (
    ancestor    INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    descendant  INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    depth       INTEGER NOT NULL CHECK (depth >= 0),
    PRIMARY KEY (ancestor, descendant)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS agent_tree_descendant ON agent_tree(descendant, depth);

CREATE TRIGGER IF NOT EXISTS agent_tree_insert AFTER INSERT ON agents
BEGIN
    INSERT INTO agent_tree (ancestor, descendant, depth)
        SELECT NEW.id, NEW.id, 0
        UNION ALL
        SELECT ancestor, NEW.id, depth + 1 FROM agent_tree WHERE descendant = NEW.parentId;
END;

-- A move below the agent itself or one of its own descendants would make a cycle.
CREATE TRIGGER IF NOT EXISTS agent_tree_no_cycle BEFORE UPDATE OF parentId ON agents
WHEN NEW.parentId IS NOT NULL
     AND EXISTS (SELECT 1 FROM agent_tree WHERE ancestor = OLD.id AND descendant = NEW.parentId)
BEGIN
    SELECT RAISE(ABORT, 'an agent cannot move below itself');
END;

-- A move: the moved subtree loses the agents above it and gains those above its new parent.
CREATE TRIGGER IF NOT EXISTS agent_tree_move AFTER UPDATE OF parentId ON agents
WHEN OLD.parentId IS NOT NEW.parentId
BEGIN
    DELETE FROM agent_tree
    WHERE descendant IN (SELECT descendant FROM agent_tree WHERE ancestor = NEW.id)
      AND ancestor NOT IN (SELECT descendant FROM agent_tree WHERE ancestor = NEW.id);
    INSERT INTO agent_tree (ancestor, descendant, depth)
        SELECT above.ancestor, below.descendant, above.depth + below.depth + 1
        FROM agent_tree above, agent_tree below
        WHERE above.descendant = NEW.parentId AND below.ancestor = NEW.id;
END;

-- A database from before the table: its tree, once (the walk stops at 32 levels, so a cycle
-- left in such a database cannot loop).
INSERT INTO agent_tree (ancestor, descendant, depth)
    WITH RECURSIVE tree (ancestor, descendant, depth) AS (
        SELECT id, id, 0 FROM agents
        UNION ALL
        SELECT tree.ancestor, agents.id, tree.depth + 1
        FROM agents JOIN tree ON agents.parentId = tree.descendant
        WHERE tree.depth < 32
    )
    SELECT ancestor, descendant, min(depth) FROM tree
    WHERE NOT EXISTS (SELECT 1 FROM agent_tree)
    GROUP BY ancestor, descendant;

-- Software sold through the agents; owned by the author.
CREATE TABLE IF NOT EXISTS apps (
    id          INTEGER PRIMARY KEY,
    name        TEXT NOT NULL UNIQUE CHECK (length(name) BETWEEN 1 AND 30),
    version     TEXT NOT NULL DEFAULT '1.0.0',                               -- current release
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),          -- 0 正常, 1 停用
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);

-- User groups of an app. Group id 0 "普通" is implicit: groupId NULL elsewhere means 普通,
-- and a request's groupid 0 matches groupId IS NULL.
CREATE TABLE IF NOT EXISTS user_groups (
    id          INTEGER PRIMARY KEY CHECK (id > 0),
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    name        TEXT NOT NULL CHECK (length(name) BETWEEN 1 AND 20),
    UNIQUE (appId, name)
);

-- Card types ("卡类") of an app. time = days granted (0: points only), tally = points granted,
-- open = simultaneous logins, price = sale price (the ceiling of every agent price).
CREATE TABLE IF NOT EXISTS card_types (
    id          INTEGER PRIMARY KEY,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    groupId     INTEGER REFERENCES user_groups(id) ON DELETE SET NULL,      -- same app; NULL 普通
    name        TEXT NOT NULL CHECK (length(name) BETWEEN 1 AND 20),
    time        INTEGER NOT NULL DEFAULT 0 CHECK (time >= 0),
    tally       REAL NOT NULL DEFAULT 0 CHECK (tally >= 0 AND tally = round(tally, 2)),
    open        INTEGER NOT NULL DEFAULT 1 CHECK (open BETWEEN 1 AND 9999),
    price       REAL NOT NULL CHECK (price >= 0 AND price <= 999999 AND price = round(price, 2)),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),          -- 0 在售, 1 停售
    sort        INTEGER NOT NULL DEFAULT 0,
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    UNIQUE (appId, name),
    CHECK (time > 0 OR tally > 0)
);
CREATE INDEX IF NOT EXISTS card_types_app ON card_types(appId);

-- Software authorisation of an agent (granted by its parent; top-level agents by the author).
-- A row with state 0 is a withdrawn authorisation.
CREATE TABLE IF NOT EXISTS agent_apps (
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    state       INTEGER NOT NULL DEFAULT 1 CHECK (state IN (0, 1)),          -- 1 授权, 0 取消
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    PRIMARY KEY (agentId, appId)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS agent_apps_app ON agent_apps(appId);

-- What an agent pays per card of a type (set by its parent, ≤ card_types.price) and whether the
-- type is offered to it at all (state 1 显示 / 0 隐藏). A hidden type carries price 0.
CREATE TABLE IF NOT EXISTS agent_card_prices (
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    cardsId     INTEGER NOT NULL REFERENCES card_types(id) ON DELETE CASCADE,
    price       REAL NOT NULL DEFAULT 0
                CHECK (price >= 0 AND price <= 999999 AND price = round(price, 2)),
    state       INTEGER NOT NULL DEFAULT 1 CHECK (state IN (0, 1)),
    PRIMARY KEY (agentId, cardsId),
    CHECK (state = 1 OR price = 0)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS agent_card_prices_cards ON agent_card_prices(cardsId);

-- Card purchase records ("购卡记录"): one per addAppCard batch. time/tally/open are copied from the
-- card type at purchase; cdkeys keeps the batch's keys (one per line) even after cards are
-- refunded or deleted.
CREATE TABLE IF NOT EXISTS purchase_records (
    id          INTEGER PRIMARY KEY,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE RESTRICT,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE RESTRICT,
    cardsId     INTEGER NOT NULL REFERENCES card_types(id) ON DELETE RESTRICT,
    time        INTEGER NOT NULL,
    tally       REAL NOT NULL,
    open        INTEGER NOT NULL,
    price       REAL NOT NULL CHECK (price >= 0 AND price = round(price, 2)),  -- unit price paid
    count       INTEGER NOT NULL CHECK (count BETWEEN 1 AND 100),
    total       REAL NOT NULL CHECK (total = round(price * count, 2)),
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    cdkeys      TEXT NOT NULL,
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS purchase_records_agent ON purchase_records(agentId, appId);

-- Card keys ("卡密"). state: 0 正常 (unused), 1 已使用, 2 锁定, 3 已过期 (not redeemed in time;
-- set by the author). Unlocking returns a card to 1 when it has a lifeTime, else to 0.
-- time/tally/open are copied from the card type; price is what the owner paid (the refund).
-- orderRowId marks a card the shop delivered, so stock is never delivered twice.
CREATE TABLE IF NOT EXISTS cards (
    id          INTEGER PRIMARY KEY,
    cdkey       TEXT NOT NULL UNIQUE CHECK (length(cdkey) BETWEEN 32 AND 36),
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE RESTRICT,
    cardsId     INTEGER NOT NULL REFERENCES card_types(id) ON DELETE RESTRICT,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE RESTRICT,       -- owner (bossName)
    recordId    INTEGER REFERENCES purchase_records(id) ON DELETE SET NULL,
    orderRowId  INTEGER REFERENCES orders(id) ON DELETE SET NULL,                -- delivered by
    time        INTEGER NOT NULL,
    tally       REAL NOT NULL,
    open        INTEGER NOT NULL,
    price       REAL NOT NULL CHECK (price >= 0 AND price = round(price, 2)),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1, 2, 3)),
    user        TEXT NOT NULL DEFAULT '',                                        -- who redeemed it
    lifeTime    TEXT NOT NULL DEFAULT '',                                        -- when
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    CHECK (state <> 1 OR lifeTime <> ''),
    CHECK (state <> 0 OR lifeTime = ''),
    CHECK ((user = '') = (lifeTime = ''))
);
CREATE INDEX IF NOT EXISTS cards_agent ON cards(agentId, appId, state);
CREATE INDEX IF NOT EXISTS cards_record ON cards(recordId);
CREATE INDEX IF NOT EXISTS cards_type ON cards(cardsId);

-- Registered end users of the apps. Passwords: '' (none set) or a crypto_pwhash_str text.
CREATE TABLE IF NOT EXISTS end_users (
    id          INTEGER PRIMARY KEY,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    agentId     INTEGER REFERENCES agents(id) ON DELETE SET NULL,                -- NULL: the author's
    groupId     INTEGER REFERENCES user_groups(id) ON DELETE SET NULL,           -- NULL: 普通
    user        TEXT NOT NULL CHECK (length(user) BETWEEN 1 AND 32),
    pwd_hash    TEXT NOT NULL DEFAULT '' CHECK (pwd_hash = '' OR pwd_hash LIKE '$argon2%'),
    spwd_hash   TEXT NOT NULL DEFAULT '' CHECK (spwd_hash = '' OR spwd_hash LIKE '$argon2%'),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),              -- 0 正常, 1 锁定
    expireTime  TEXT NOT NULL,
    tally       REAL NOT NULL DEFAULT 0 CHECK (tally = round(tally, 2)),
    open        INTEGER NOT NULL DEFAULT 1 CHECK (open BETWEEN 0 AND 9999),
    email       TEXT NOT NULL DEFAULT '' CHECK (length(email) <= 64),
    phone       TEXT NOT NULL DEFAULT '' CHECK (length(phone) <= 32),
    qq          TEXT NOT NULL DEFAULT '' CHECK (length(qq) <= 32),
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    data        TEXT NOT NULL DEFAULT '' CHECK (length(data) <= 400),
    mac         TEXT NOT NULL DEFAULT '' CHECK (length(mac) <= 50),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    createdSite TEXT NOT NULL DEFAULT '',
    createdIp   TEXT NOT NULL DEFAULT '',
    loginTime   TEXT NOT NULL DEFAULT '',
    loginSite   TEXT NOT NULL DEFAULT '',
    loginIp     TEXT NOT NULL DEFAULT '',
    UNIQUE (appId, user)
);
CREATE INDEX IF NOT EXISTS end_users_agent ON end_users(agentId, appId);

-- Single codes ("单码"): end users known by a code. state 1 正常, 2 锁定 (the ids of its filter).
-- lifeTime '' means the code was never used.
CREATE TABLE IF NOT EXISTS single_codes (
    id          INTEGER PRIMARY KEY,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    cardsId     INTEGER NOT NULL REFERENCES card_types(id) ON DELETE RESTRICT,
    agentId     INTEGER REFERENCES agents(id) ON DELETE SET NULL,
    groupId     INTEGER REFERENCES user_groups(id) ON DELETE SET NULL,
    cdkey       TEXT NOT NULL UNIQUE CHECK (length(cdkey) BETWEEN 1 AND 36),
    state       INTEGER NOT NULL DEFAULT 1 CHECK (state IN (1, 2)),
    lifeTime    TEXT NOT NULL DEFAULT '',
    expireTime  TEXT NOT NULL DEFAULT '',
    tally       REAL NOT NULL DEFAULT 0 CHECK (tally = round(tally, 2)),
    open        INTEGER NOT NULL DEFAULT 1 CHECK (open BETWEEN 0 AND 9999),
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    data        TEXT NOT NULL DEFAULT '' CHECK (length(data) <= 400),
    mac         TEXT NOT NULL DEFAULT '' CHECK (length(mac) <= 32),
    lifeSite    TEXT NOT NULL DEFAULT '',
    lifeIp      TEXT NOT NULL DEFAULT '',
    loginTime   TEXT NOT NULL DEFAULT '',
    loginSite   TEXT NOT NULL DEFAULT '',
    loginIp     TEXT NOT NULL DEFAULT '',
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS single_codes_agent ON single_codes(agentId, appId);

-- Operation log of an end user or of a single code (exactly one of userId/codeId).
-- type 1 登录, 2 转绑, 3 充值, 4 扣点.
CREATE TABLE IF NOT EXISTS user_logs (
    id          INTEGER PRIMARY KEY,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    userId      INTEGER REFERENCES end_users(id) ON DELETE CASCADE,
    codeId      INTEGER REFERENCES single_codes(id) ON DELETE CASCADE,
    type        INTEGER NOT NULL CHECK (type BETWEEN 1 AND 4),
    ip          TEXT NOT NULL DEFAULT '',
    remarks     TEXT NOT NULL DEFAULT '',
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    CHECK ((userId IS NULL) <> (codeId IS NULL))
);
CREATE INDEX IF NOT EXISTS user_logs_user ON user_logs(userId, type);
CREATE INDEX IF NOT EXISTS user_logs_code ON user_logs(codeId, type);

-- Live end-user sessions. type 1 注册用户 (userId set), 2 单码用户 (codeId set); token is the end
-- user's session token (listed to the agent so it can force the session off). A row is online
-- until it is deleted; the stand-in has no end-user heartbeat to expire it.
CREATE TABLE IF NOT EXISTS online_sessions (
    id          INTEGER PRIMARY KEY,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    type        INTEGER NOT NULL CHECK (type IN (1, 2)),
    userId      INTEGER REFERENCES end_users(id) ON DELETE CASCADE,
    codeId      INTEGER REFERENCES single_codes(id) ON DELETE CASCADE,
    user        TEXT NOT NULL,                                                   -- account or code
    version     TEXT NOT NULL DEFAULT '',
    token       TEXT NOT NULL UNIQUE,
    ip          TEXT NOT NULL DEFAULT '',
    loginTime   TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    pulseTime   TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    CHECK ((type = 1 AND userId IS NOT NULL AND codeId IS NULL)
        OR (type = 2 AND codeId IS NOT NULL AND userId IS NULL))
);
CREATE INDEX IF NOT EXISTS online_sessions_user ON online_sessions(userId);
CREATE INDEX IF NOT EXISTS online_sessions_code ON online_sessions(codeId);

-- Balance transactions of an agent ("交易记录"): balance before, amount (negative: spent),
-- balance after. Listed newest first (ORDER BY id DESC).
CREATE TABLE IF NOT EXISTS charge_log (
    id          INTEGER PRIMARY KEY,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    lastPrice   REAL NOT NULL CHECK (lastPrice = round(lastPrice, 2)),
    price       REAL NOT NULL CHECK (price = round(price, 2)),
    backPrice   REAL NOT NULL CHECK (backPrice >= 0 AND backPrice = round(lastPrice + price, 2)),
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS charge_log_agent ON charge_log(agentId, id);

-- Card usage log ("卡密使用记录"): one row per redemption, with the user's expiry and points
-- before and after. cdkey and the figures are copies, so the row survives the card's deletion.
CREATE TABLE IF NOT EXISTS card_usage_log (
    id             INTEGER PRIMARY KEY,
    cardId         INTEGER REFERENCES cards(id) ON DELETE SET NULL,
    appId          INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    cardsId        INTEGER NOT NULL REFERENCES card_types(id) ON DELETE RESTRICT,
    agentId        INTEGER REFERENCES agents(id) ON DELETE SET NULL,             -- card owner
    userId         INTEGER REFERENCES end_users(id) ON DELETE SET NULL,
    cdkey          TEXT NOT NULL,
    user           TEXT NOT NULL,
    time           INTEGER NOT NULL,
    tally          REAL NOT NULL,
    open           INTEGER NOT NULL,
    lifeTime       TEXT NOT NULL,
    lastExpireTime TEXT NOT NULL DEFAULT '',
    expireTime     TEXT NOT NULL DEFAULT '',
    lastTally      REAL NOT NULL DEFAULT 0,
    backTally      REAL NOT NULL DEFAULT 0,
    remarks        TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS card_usage_log_agent ON card_usage_log(agentId, appId);

-- Messages that end users left through the software; agentId is the sender's owning agent.
CREATE TABLE IF NOT EXISTS app_messages (
    id          INTEGER PRIMARY KEY,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    agentId     INTEGER REFERENCES agents(id) ON DELETE SET NULL,
    version     TEXT NOT NULL DEFAULT '',
    user        TEXT NOT NULL DEFAULT '',
    contact     TEXT NOT NULL DEFAULT '',
    data        TEXT NOT NULL DEFAULT '' CHECK (length(data) <= 2000),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS app_messages_agent ON app_messages(agentId, appId);

-- Agent recharge cards ("代理商充值卡"). agentId is the creator (NULL: issued by the author);
-- a card is redeemable by the creator's direct sub-agents (the author's by top-level agents).
-- state is the lock (0 正常, 1 锁定); usedBy/lifeUser/lifeTime are set once, on redemption.
CREATE TABLE IF NOT EXISTS recharge_cards (
    id          INTEGER PRIMARY KEY,
    agentId     INTEGER REFERENCES agents(id) ON DELETE CASCADE,
    cdkey       TEXT NOT NULL UNIQUE CHECK (length(cdkey) BETWEEN 32 AND 36),
    price       REAL NOT NULL CHECK (price >= 0.1 AND price <= 9999.99 AND price = round(price, 2)),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),
    usedBy      INTEGER REFERENCES agents(id) ON DELETE SET NULL,
    lifeUser    TEXT NOT NULL DEFAULT '',
    lifeTime    TEXT NOT NULL DEFAULT '',
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    CHECK ((lifeUser = '') = (lifeTime = '')),
    CHECK (usedBy IS NULL OR lifeTime <> '')
);
CREATE INDEX IF NOT EXISTS recharge_cards_agent ON recharge_cards(agentId);

-- Shop categories; url = shopUrl setting || 'class/' || id.
CREATE TABLE IF NOT EXISTS shop_categories (
    id          INTEGER PRIMARY KEY,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    name        TEXT NOT NULL CHECK (length(name) BETWEEN 1 AND 20),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),              -- 0 上架中, 1 已下架
    sort        INTEGER NOT NULL DEFAULT 0 CHECK (sort <= 100),                  -- negative first
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS shop_categories_agent ON shop_categories(agentId);

-- Goods: one card type of one app at a price; deleted with their category.
-- url = shopUrl setting || 'goods/' || id.
CREATE TABLE IF NOT EXISTS goods (
    id          INTEGER PRIMARY KEY,
    classId     INTEGER NOT NULL REFERENCES shop_categories(id) ON DELETE CASCADE,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE CASCADE,
    cardsId     INTEGER NOT NULL REFERENCES card_types(id) ON DELETE CASCADE,
    name        TEXT NOT NULL CHECK (length(name) BETWEEN 1 AND 20),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),              -- 0 上架中, 1 已下架
    price       REAL NOT NULL CHECK (price > 0 AND price <= 99999.99 AND price = round(price, 2)),
    count       INTEGER NOT NULL DEFAULT 0 CHECK (count BETWEEN 0 AND 9999),     -- sale quantity
    sort        INTEGER NOT NULL DEFAULT 0 CHECK (sort <= 100),                  -- negative first
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS goods_class ON goods(classId);

-- Payment accounts ("收款配置"): a collection code without amount. type 1 支付宝, 2 微信;
-- state 0 正常, 1 停用; count = daily count limit, price = amount limit.
CREATE TABLE IF NOT EXISTS payment_accounts (
    id          INTEGER PRIMARY KEY,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    name        TEXT NOT NULL CHECK (length(name) BETWEEN 1 AND 20),
    type        INTEGER NOT NULL CHECK (type IN (1, 2)),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),
    count       INTEGER NOT NULL DEFAULT 0 CHECK (count <= 99999),
    price       REAL NOT NULL DEFAULT 0 CHECK (price <= 99999.99 AND price = round(price, 2)),
    code        TEXT NOT NULL DEFAULT '' CHECK (length(code) <= 500),
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS payment_accounts_agent ON payment_accounts(agentId);

-- Fixed-amount codes ("固码") of a payment account; deleted with it.
CREATE TABLE IF NOT EXISTS fixed_codes (
    id          INTEGER PRIMARY KEY,
    mentId      INTEGER NOT NULL REFERENCES payment_accounts(id) ON DELETE CASCADE,
    money       REAL NOT NULL CHECK (money > 0 AND money <= 99999.99 AND money = round(money, 2)),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),              -- 0 正常, 1 停用
    code        TEXT NOT NULL DEFAULT '' CHECK (length(code) <= 500),
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS fixed_codes_ment ON fixed_codes(mentId);

-- Shop orders. orderType 1 购卡订单; type 1 支付宝, 2 微信; state 0 未支付, 1 已完成.
-- price = goods total, pricePay = amount paid (after the rounding mode), feePay = fee.
-- info = the delivered keys (one per line), '' until the order completes.
CREATE TABLE IF NOT EXISTS orders (
    id          INTEGER PRIMARY KEY,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    orderId     TEXT NOT NULL UNIQUE,
    goodsId     INTEGER REFERENCES goods(id) ON DELETE SET NULL,
    appId       INTEGER NOT NULL REFERENCES apps(id) ON DELETE RESTRICT,
    cardsId     INTEGER NOT NULL REFERENCES card_types(id) ON DELETE RESTRICT,
    mentId      INTEGER REFERENCES payment_accounts(id) ON DELETE SET NULL,
    orderType   INTEGER NOT NULL DEFAULT 1 CHECK (orderType IN (1)),
    type        INTEGER NOT NULL CHECK (type IN (1, 2)),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),
    count       INTEGER NOT NULL DEFAULT 1 CHECK (count BETWEEN 1 AND 100),
    price       REAL NOT NULL CHECK (price >= 0 AND price = round(price, 2)),
    pricePay    REAL NOT NULL DEFAULT 0 CHECK (pricePay >= 0 AND pricePay = round(pricePay, 2)),
    feePay      REAL NOT NULL DEFAULT 0 CHECK (feePay >= 0 AND feePay = round(feePay, 2)),
    contact     TEXT NOT NULL DEFAULT '',                                        -- buyer's look-up key
    ip          TEXT NOT NULL DEFAULT '',
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    info        TEXT NOT NULL DEFAULT '',
    payTime     TEXT NOT NULL DEFAULT '',
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime')),
    CHECK (state = 0 OR payTime <> '')
);
CREATE INDEX IF NOT EXISTS orders_agent ON orders(agentId, state);

-- Transfer records ("转账记录"): payments the monitor app reported. type 1 支付宝, 2 微信;
-- state 0 未匹配, 1 已匹配 (matched to orderRowId); name = the payer.
CREATE TABLE IF NOT EXISTS transfer_records (
    id          INTEGER PRIMARY KEY,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    mentId      INTEGER REFERENCES payment_accounts(id) ON DELETE SET NULL,
    orderRowId  INTEGER REFERENCES orders(id) ON DELETE SET NULL,
    type        INTEGER NOT NULL CHECK (type IN (1, 2)),
    state       INTEGER NOT NULL DEFAULT 0 CHECK (state IN (0, 1)),
    money       REAL NOT NULL CHECK (money > 0 AND money = round(money, 2)),
    name        TEXT NOT NULL DEFAULT '',
    remarks     TEXT NOT NULL DEFAULT '' CHECK (length(remarks) <= 400),
    createdTime TEXT NOT NULL DEFAULT (datetime('now', 'localtime'))
);
CREATE INDEX IF NOT EXISTS transfer_records_agent ON transfer_records(agentId, type);

-- ---------------------------------------------------------------------------------------------
-- Service-internal tables: never listed to clients.
-- ---------------------------------------------------------------------------------------------

-- Agent sessions. Only a hash of the token is kept (hex of crypto_generichash of the token), so
-- a copy of the database opens no session. lastUsed drives the idle expiry (status 1001).
CREATE TABLE IF NOT EXISTS agent_sessions (
    token_hash  TEXT PRIMARY KEY,
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    createdAt   INTEGER NOT NULL,                                                -- Unix seconds
    lastUsed    INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS agent_sessions_agent ON agent_sessions(agentId);
CREATE INDEX IF NOT EXISTS agent_sessions_last ON agent_sessions(lastUsed);

-- Captcha answers are not kept here but in memory (core/captcha_store), bounded per address and
-- in all: a row per image let a flood of image requests grow the database without end.
DROP TABLE IF EXISTS captchas;

-- ---------------------------------------------------------------------------------------------
-- Kept counts and numbering, written by triggers in the transaction of every change of the rows
-- they describe, so that a list's count and a deep page read no more rows than they show.
-- ---------------------------------------------------------------------------------------------

-- Rows per owner of the lists that grow without bound: an unfiltered list counts its scope's
-- rows here (a row per agent of the scope) instead of reading them. Rows without an owner
-- (the author's) are not counted: they are in no agent's scope. The service adds the triggers
-- that keep it, and fills it for a database from before it, for each list it names
-- (core/scope, kCountedLists).
CREATE TABLE IF NOT EXISTS agent_row_counts (
    agentId     INTEGER NOT NULL REFERENCES agents(id) ON DELETE CASCADE,
    list        TEXT NOT NULL,                                                   -- the table
    rows        INTEGER NOT NULL CHECK (rows >= 0),
    PRIMARY KEY (agentId, list)
) WITHOUT ROWID;

-- Each agent's transactions numbered 1, 2, ... in the order they were written: the log, newest
-- first, pages by ranges of numbers however deep the page, and its highest number is its count.
-- A deleted transaction closes its gap (the numbers above it move down one).
CREATE TABLE IF NOT EXISTS charge_log_numbers (
    agentId     INTEGER NOT NULL,
    number      INTEGER NOT NULL,
    logId       INTEGER NOT NULL UNIQUE,                                         -- charge_log.id
    PRIMARY KEY (agentId, number)
) WITHOUT ROWID;

CREATE TRIGGER IF NOT EXISTS charge_log_numbered AFTER INSERT ON charge_log
BEGIN
    INSERT INTO charge_log_numbers (agentId, number, logId)
        SELECT NEW.agentId, coalesce(max(number), 0) + 1, NEW.id
        FROM charge_log_numbers WHERE agentId = NEW.agentId;
END;
CREATE TRIGGER IF NOT EXISTS charge_log_unnumbered AFTER DELETE ON charge_log
BEGIN
    -- Out of the way first (negated), then down one: no two rows share a number meanwhile.
    UPDATE charge_log_numbers SET number = -number
    WHERE agentId = OLD.agentId
      AND number > (SELECT number FROM charge_log_numbers WHERE logId = OLD.id);
    DELETE FROM charge_log_numbers WHERE logId = OLD.id;
    UPDATE charge_log_numbers SET number = -number - 1 WHERE agentId = OLD.agentId AND number < 0;
END;

-- A database from before the table: its numbers, once.
INSERT INTO charge_log_numbers (agentId, number, logId)
    SELECT agentId, row_number() OVER (PARTITION BY agentId ORDER BY id), id FROM charge_log
    WHERE NOT EXISTS (SELECT 1 FROM charge_log_numbers);

-- Request nonces are not kept here but in journal files beside the database (core/nonce_registry):
-- a table row cost every request a database write under its lock.

-- ---------------------------------------------------------------------------------------------
-- Views: one place for the display texts and captions the client parses back. Each row view
-- exposes a list's reply keys by name (SELECT <keys> FROM view WHERE <scope> ORDER BY id DESC
-- LIMIT ? OFFSET ?) plus the raw ids and states its filters need. Amounts stay REAL: a list's
-- reply writes them with two decimals, as they are shown (core/rows), so no row makes a text.
-- Views hold no data: each start drops and re-creates them, so a database made by an older
-- build gets the current ones.
-- ---------------------------------------------------------------------------------------------

-- The scope was once a recursive view of this name, walked over every agent per use.
DROP VIEW IF EXISTS agent_scope;

-- The powers an agent holds in effect: a flag is 1 only when the agent and every agent above it
-- hold it, so a power taken from an agent is gone from its whole subtree at once.
DROP VIEW IF EXISTS agent_powers;
CREATE VIEW agent_powers AS
    SELECT t.descendant AS id, min(a.power_agent) AS power_agent, min(a.power_msg) AS power_msg,
           min(a.power_userData) AS power_userData, min(a.power_mac) AS power_mac,
           min(a.power_pwd) AS power_pwd, min(a.power_pwds) AS power_pwds,
           min(a.power_online) AS power_online, min(a.power_renew) AS power_renew,
           min(a.power_userDel) AS power_userDel, min(a.power_outCard) AS power_outCard
    FROM agent_tree t JOIN agents a ON a.id = t.ancestor
    GROUP BY t.descendant;

-- Agents with their power document (the powers in effect) as the JSON text the client expects
-- (login data.power, getAppAgentList power) and the state as display text.
DROP VIEW IF EXISTS agent_rows;
CREATE VIEW agent_rows AS
    SELECT a.id, a.parentId, a.userName, coalesce(p.userName, '') AS bossName, a.name,
           a.state AS stateId, CASE a.state WHEN 0 THEN '正常' ELSE '锁定' END AS state,
           a.phone, a.qq, a.balance, a.remarks,
           json_object('agent', e.power_agent, 'msg', e.power_msg, 'userData', e.power_userData,
                       'mac', e.power_mac, 'pwd', e.power_pwd, 'pwds', e.power_pwds,
                       'online', e.power_online, 'renew', e.power_renew,
                       'userDel', e.power_userDel, 'outCard', e.power_outCard) AS power,
           a.createdTime, '编辑' AS edit, '更多' AS dele
    FROM agents a JOIN agent_powers e ON e.id = a.id LEFT JOIN agents p ON p.id = a.parentId;

-- Software an agent sells (getAppGroup, getAppList): authorised and in service.
DROP VIEW IF EXISTS agent_app_rows;
CREATE VIEW agent_app_rows AS
    SELECT aa.agentId, ap.id, ap.name, ap.version,
           ap.state AS stateId, CASE ap.state WHEN 0 THEN '正常' ELSE '停用' END AS state,
           aa.createdTime, '创建卡密' AS renew, '更多' AS dele
    FROM agent_apps aa JOIN apps ap ON ap.id = aa.appId
    WHERE aa.state = 1;

DROP VIEW IF EXISTS card_type_rows;
CREATE VIEW card_type_rows AS
    SELECT ct.id, ct.appId, ct.name, ct.groupId, coalesce(g.name, '普通') AS groupName,
           ct.time || '天' AS time, ct.tally, ct.open, ct.price, ct.price AS priceValue, ct.state, ct.sort
    FROM card_types ct LEFT JOIN user_groups g ON g.id = ct.groupId;

DROP VIEW IF EXISTS charge_rows;
CREATE VIEW charge_rows AS
    SELECT id, agentId, createdTime, lastPrice, price, backPrice, remarks
    FROM charge_log;

DROP VIEW IF EXISTS purchase_record_rows;
CREATE VIEW purchase_record_rows AS
    SELECT r.id, r.agentId, r.appId, ap.name AS appName, r.cardsId, ct.name AS cardsName,
           coalesce(g.name, '普通') AS groupName, r.time || '天' AS time,
           r.tally, r.open, r.price, r.count, r.total, r.remarks, r.createdTime, r.cdkeys,
           '查看' AS see, '' AS dele
    FROM purchase_records r
    JOIN apps ap ON ap.id = r.appId
    JOIN card_types ct ON ct.id = r.cardsId
    LEFT JOIN user_groups g ON g.id = ct.groupId;

-- What the filters of the card, end-user and single-code lists read, for their counts: the
-- same rows as card_rows, end_user_rows and single_code_rows (every row has its software, type
-- and owner) under the same column names, without the joins only the shown columns need, so
-- that a filtered count reads the owner's index and the rows, no other table.
DROP VIEW IF EXISTS card_filter_rows;
CREATE VIEW card_filter_rows AS
    SELECT c.id, c.agentId, c.appId, c.cardsId,
           (SELECT ct.groupId FROM card_types ct WHERE ct.id = c.cardsId) AS groupId,
           c.state AS stateId, c.cdkey, c.user, c.remarks, c.createdTime, c.tally AS tallyValue
    FROM cards c;

DROP VIEW IF EXISTS end_user_filter_rows;
CREATE VIEW end_user_filter_rows AS
    SELECT id, agentId, appId, user, groupId, state AS stateId, createdTime, expireTime,
           tally AS tallyValue, open, mac, email, phone, qq, remarks
    FROM end_users;

DROP VIEW IF EXISTS single_code_filter_rows;
CREATE VIEW single_code_filter_rows AS
    SELECT id, agentId, appId, cdkey, cardsId, groupId, state AS stateId, lifeTime, expireTime,
           tally AS tallyValue, open, mac, remarks
    FROM single_codes;

-- Card keys (getAppCardList). Filter state ids: 0 正常, 2 锁定.
DROP VIEW IF EXISTS card_rows;
CREATE VIEW card_rows AS
    SELECT c.id, c.agentId, c.appId, ap.name AS appName, ag.userName AS bossName, c.cdkey,
           c.cardsId, ct.name AS cardsName, ct.groupId, coalesce(g.name, '普通') AS groupName,
           c.time || '天' AS time, c.tally, c.open,
           c.state AS stateId,
           CASE c.state WHEN 0 THEN '未使用' WHEN 1 THEN '已使用' WHEN 2 THEN '已锁定' ELSE '已过期' END AS state,
           c.user, c.remarks, c.createdTime, c.tally AS tallyValue, c.orderRowId,
           CASE c.state WHEN 2 THEN '解锁' ELSE '锁定' END AS edit,
           CASE WHEN c.state = 0 AND c.orderRowId IS NULL THEN '退卡' ELSE '' END AS out,
           '删除' AS dele
    FROM cards c
    JOIN apps ap ON ap.id = c.appId
    JOIN agents ag ON ag.id = c.agentId
    JOIN card_types ct ON ct.id = c.cardsId
    LEFT JOIN user_groups g ON g.id = ct.groupId;

DROP VIEW IF EXISTS card_usage_rows;
CREATE VIEW card_usage_rows AS
    SELECT u.id, u.agentId, u.appId, ap.name AS appName, coalesce(ag.userName, '作者') AS bossName,
           u.cdkey, u.cardsId, ct.name AS cardsName, u.user, u.time || '天' AS time,
           u.tally, u.open, u.lifeTime, u.lastExpireTime, u.expireTime,
           u.lastTally, u.backTally, u.remarks
    FROM card_usage_log u
    JOIN apps ap ON ap.id = u.appId
    JOIN card_types ct ON ct.id = u.cardsId
    LEFT JOIN agents ag ON ag.id = u.agentId;

-- End users (getAppUserList). Filter state ids: 0 正常, 1 锁定.
DROP VIEW IF EXISTS end_user_rows;
CREATE VIEW end_user_rows AS
    SELECT u.id, u.agentId, u.appId, ap.name AS appName, coalesce(ag.userName, '作者') AS bossName,
           u.user, u.groupId, coalesce(g.name, '普通') AS groupName,
           u.state AS stateId, CASE u.state WHEN 0 THEN '正常' ELSE '锁定' END AS state,
           u.createdTime, u.expireTime, u.tally, u.tally AS tallyValue,
           u.open, u.mac, u.email, u.phone, u.qq, u.remarks, '编辑' AS edit, '更多' AS dele
    FROM end_users u
    JOIN apps ap ON ap.id = u.appId
    LEFT JOIN agents ag ON ag.id = u.agentId
    LEFT JOIN user_groups g ON g.id = u.groupId;

-- Single codes (getAppCdkeyList). Filter state ids: 1 正常, 2 锁定.
DROP VIEW IF EXISTS single_code_rows;
CREATE VIEW single_code_rows AS
    SELECT s.id, s.agentId, s.appId, ap.name AS appName, coalesce(ag.userName, '作者') AS bossName,
           s.cdkey, s.cardsId, ct.name AS cardsName, s.groupId, coalesce(g.name, '普通') AS groupName,
           s.state AS stateId, CASE s.state WHEN 1 THEN '正常' ELSE '锁定' END AS state,
           s.lifeTime, s.expireTime, s.tally, s.tally AS tallyValue,
           s.open, s.mac, s.remarks, '编辑' AS edit, '更多' AS dele
    FROM single_codes s
    JOIN apps ap ON ap.id = s.appId
    JOIN card_types ct ON ct.id = s.cardsId
    LEFT JOIN agents ag ON ag.id = s.agentId
    LEFT JOIN user_groups g ON g.id = s.groupId;

DROP VIEW IF EXISTS user_log_rows;
CREATE VIEW user_log_rows AS
    SELECT id, appId, userId, codeId, createdTime, ip, type AS typeId,
           CASE type WHEN 1 THEN '登录' WHEN 2 THEN '转绑' WHEN 3 THEN '充值' ELSE '扣点' END AS type,
           remarks
    FROM user_logs;

-- Online sessions (getAppOnlineList); agentId is the owner of the user or code.
DROP VIEW IF EXISTS online_rows;
CREATE VIEW online_rows AS
    SELECT o.id, coalesce(u.agentId, s.agentId) AS agentId, o.appId, ap.name AS appName,
           coalesce(ag.userName, '作者') AS bossName, o.user, o.type AS typeId,
           CASE o.type WHEN 1 THEN '注册用户' ELSE '单码用户' END AS type,
           o.version, o.loginTime, o.pulseTime,
           CAST((julianday('now', 'localtime') - julianday(o.loginTime)) * 1440 AS INTEGER) || '分钟' AS online,
           o.token, '' AS edit, '下线' AS dele
    FROM online_sessions o
    JOIN apps ap ON ap.id = o.appId
    LEFT JOIN end_users u ON u.id = o.userId
    LEFT JOIN single_codes s ON s.id = o.codeId
    LEFT JOIN agents ag ON ag.id = coalesce(u.agentId, s.agentId);

DROP VIEW IF EXISTS message_rows;
CREATE VIEW message_rows AS
    SELECT m.id, m.agentId, m.appId, ap.name AS appName, m.version, m.user, m.contact, m.data,
           m.createdTime, '查看' AS edit, '删除' AS dele
    FROM app_messages m JOIN apps ap ON ap.id = m.appId;

-- Agent recharge cards (getAgnetCardList), listed to their creator.
DROP VIEW IF EXISTS recharge_card_rows;
CREATE VIEW recharge_card_rows AS
    SELECT id, agentId, cdkey, price,
           CASE WHEN lifeTime <> '' THEN '已使用' WHEN state = 1 THEN '已锁定' ELSE '未使用' END AS state,
           lifeUser, lifeTime, remarks, createdTime,
           CASE WHEN lifeTime <> '' THEN '' WHEN state = 1 THEN '解锁' ELSE '锁定' END AS edit,
           '删除' AS dele
    FROM recharge_cards;

DROP VIEW IF EXISTS category_rows;
CREATE VIEW category_rows AS
    SELECT c.id, c.agentId, c.name, c.state AS stateId,
           CASE c.state WHEN 0 THEN '上架中' ELSE '已下架' END AS state,
           (SELECT value FROM settings WHERE key = 'shopUrl') || 'class/' || c.id AS url,
           c.sort, c.remarks, c.createdTime, '商品配置' AS goods, '编辑' AS edit, '删除' AS dele
    FROM shop_categories c;

DROP VIEW IF EXISTS goods_rows;
CREATE VIEW goods_rows AS
    SELECT g.id, c.agentId, g.classId, g.appId, g.cardsId, g.name, g.state AS stateId,
           CASE g.state WHEN 0 THEN '上架中' ELSE '已下架' END AS state,
           g.price, g.count, g.sort,
           (SELECT value FROM settings WHERE key = 'shopUrl') || 'goods/' || g.id AS url,
           g.remarks, g.createdTime, '复制链接' AS link, '编辑' AS edit, '删除' AS dele
    FROM goods g JOIN shop_categories c ON c.id = g.classId;

-- Orders (getMallOrderList). Filter ids: type 1 支付宝 / 2 微信, state 0 未支付 / 1 已完成.
DROP VIEW IF EXISTS order_rows;
CREATE VIEW order_rows AS
    SELECT o.id, o.agentId, o.appId, o.cardsId, o.mentId, coalesce(m.name, '') AS mentName,
           o.orderId, '购卡订单' AS orderType, o.type AS typeId,
           CASE o.type WHEN 1 THEN '支付宝' ELSE '微信' END AS type,
           o.state AS stateId, CASE o.state WHEN 0 THEN '未支付' ELSE '已完成' END AS state,
           o.price, o.pricePay, o.feePay, o.ip, o.contact, o.remarks, o.createdTime, o.info,
           CASE o.state WHEN 0 THEN '补单' ELSE '查看' END AS edit, '删除' AS dele
    FROM orders o LEFT JOIN payment_accounts m ON m.id = o.mentId;

DROP VIEW IF EXISTS payment_account_rows;
CREATE VIEW payment_account_rows AS
    SELECT id, agentId, name, type AS typeId, CASE type WHEN 1 THEN '支付宝' ELSE '微信' END AS type,
           state AS stateId, CASE state WHEN 0 THEN '正常' ELSE '停用' END AS state,
           count, price, code, remarks, createdTime,
           '固码配置' AS fix, '编辑' AS edit, '删除' AS dele
    FROM payment_accounts;

DROP VIEW IF EXISTS fixed_code_rows;
CREATE VIEW fixed_code_rows AS
    SELECT f.id, m.agentId, f.mentId, f.money, f.state AS stateId,
           CASE f.state WHEN 0 THEN '正常' ELSE '停用' END AS state,
           f.code, f.remarks, f.createdTime, '编辑' AS edit, '删除' AS dele
    FROM fixed_codes f JOIN payment_accounts m ON m.id = f.mentId;

-- Transfer records (getPayRecordList). edit stays empty: its handler would misread the row.
DROP VIEW IF EXISTS transfer_rows;
CREATE VIEW transfer_rows AS
    SELECT id, agentId, mentId, type AS typeId, CASE type WHEN 1 THEN '支付宝' ELSE '微信' END AS type,
           state AS stateId, CASE state WHEN 0 THEN '未匹配' ELSE '已匹配' END AS state,
           money, name, remarks, createdTime, '' AS edit, '删除' AS dele
    FROM transfer_records;
