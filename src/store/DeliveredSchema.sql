-- The database as delivered: five tables and their fixed rows. Nothing here is ever
-- dropped or re-created by the program; later rows arrive through the program itself.
PRAGMA user_version = 1;

CREATE TABLE 历史记录 (
    总期数 INTEGER PRIMARY KEY,
    号码1 INTEGER, 号码2 INTEGER, 号码3 INTEGER, 号码4 INTEGER,
    号码5 INTEGER, 号码6 INTEGER, 号码7 INTEGER,
    特别号 INTEGER,
    和值 INTEGER, 跨度 INTEGER, 奇数 INTEGER, AC值 INTEGER,
    邻号 INTEGER, 重号 INTEGER, 温度值 INTEGER, 连号 INTEGER,
    区间A INTEGER, 区间B INTEGER, 区间C INTEGER, 区间D INTEGER,
    自定义区间I INTEGER, 自定义区间II INTEGER, 自定义区间III INTEGER,
    已完成 TEXT
);

-- No index on 总期数: one built before a bulk insert of the full pick doubles its time.
CREATE TABLE 日志表 (
    ID INTEGER PRIMARY KEY,
    序号 INTEGER,
    总期数 INTEGER,
    号码1 INTEGER, 号码2 INTEGER, 号码3 INTEGER, 号码4 INTEGER,
    号码5 INTEGER, 号码6 INTEGER, 号码7 INTEGER,
    过滤标记 INTEGER,
    缩水标记 INTEGER,
    精选标记 INTEGER,
    基本号中 INTEGER,
    特别号中 INTEGER
);

CREATE TABLE 参数表 (
    参数 INTEGER PRIMARY KEY,
    值 INTEGER
);

CREATE TABLE 号码特性 (
    号码 INTEGER,
    所属区间 TEXT,
    所属自定义区间 TEXT
);

CREATE TABLE 分析表 (
    期数 INTEGER,
    号码 INTEGER,
    开出机率 REAL,
    最近五期开出次数 INTEGER,
    最近十期开出次数 INTEGER,
    遗漏期数 INTEGER
);

-- Every value each condition can take is allowed, so a fresh database filters nothing.
-- Condition n keeps value v under the code n*1000+v.
WITH RECURSIVE
    value(v) AS (SELECT 0 UNION ALL SELECT v + 1 FROM value WHERE v < 224),
    domain(condition, low, high) AS (VALUES
        (1, 28, 224),  -- sum
        (2, 6, 34),    -- span
        (3, 0, 7),     -- odd count
        (4, 6, 21),    -- AC value
        (5, 0, 7),     -- neighbours
        (6, 0, 7),     -- repeats
        (7, 0, 70),    -- temperature
        (8, 0, 6),     -- consecutive pairs
        (9, 0, 7), (10, 0, 7), (11, 0, 7), (12, 0, 7),  -- base zones A..D
        (13, 0, 7), (14, 0, 7), (15, 0, 7))             -- custom zones I..III
INSERT INTO 参数表 (参数, 值)
SELECT condition * 1000 + v, 1
FROM domain JOIN value ON v BETWEEN low AND high
ORDER BY condition, v;

-- Readers take row i as number i, so the rows go in in number order.
WITH RECURSIVE number(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM number WHERE n < 35)
INSERT INTO 号码特性 (号码, 所属区间, 所属自定义区间)
SELECT n,
       CASE WHEN n <= 9 THEN 'A' WHEN n <= 18 THEN 'B' WHEN n <= 27 THEN 'C' ELSE 'D' END,
       'N'
FROM number ORDER BY n;

WITH RECURSIVE number(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM number WHERE n < 35)
INSERT INTO 分析表 (期数, 号码, 开出机率, 最近五期开出次数, 最近十期开出次数, 遗漏期数)
SELECT 0, n, 0, 0, 0, 0 FROM number ORDER BY n;
