// Text for the screens: English words, Simplified Chinese words, and the two mixed, as user
// interfaces show them (labels, names, times, versions, sentences).

const english = `account action active added address after again alert all allow apply archive
  as at audio available back backup battery before blocked build calendar call cancel change
  changes chat check clear close cloud code colour comment commit connect connected contacts copy
  create daily dark data date default delete desktop details device disabled display document
  done download draft edit email enable error event every export file files filter folder for
  from general green group help hidden history home import inbox install is keyboard language
  last later layout light link list local lock login manage meeting member menu message messages
  minutes mode more mouse move name network new next no notes now of off on online open options
  order password paused pending photos picture pinned preview print privacy profile project
  public queue read ready recent refresh release remote remove rename reply report request reset
  restart review running save saved schedule screen search security select send sent server
  session settings share show sign size sound start status stopped storage sync system tasks team
  the this to today tomorrow update updates upload user version view volume waiting week window
  with workspace yesterday your`.split(/\s+/).filter(Boolean);

const names = ['Alice', 'Tom', 'Wei', 'Maria', 'Chen', 'Olga', 'Ravi', 'Lena', 'Jamal', 'Yuki'];

const chinese = `设置 网络 显示 声音 电源 键盘 鼠标 打印机 隐私 安全 账户 用户 系统 更新 下载 上传
  文件 文件夹 文档 图片 音乐 视频 邮件 收件箱 草稿 已发送 联系人 日历 会议 任务 项目 团队 消息
  通知 搜索 保存 取消 确定 删除 编辑 复制 粘贴 打开 关闭 退出 帮助 关于 版本 语言 时间 日期
  今天 昨天 明天 分钟 小时 正在 已经 完成 失败 成功 等待 连接 断开 同步 备份 恢复 导出 导入
  新建 重命名 移动 分享 评论 回复 转发 标记 未读 全部 最近 收藏 历史 记录 详细 信息 选项 高级
  常规 外观 主题 字体 大小 颜色 窗口 桌面 屏幕 亮度 音量 电池 存储 空间 应用 程序 服务 状态
  运行 停止 启动 重新 检查 安装 卸载 请 输入 密码 名称 地址 电话 我们 你 的 了 在 是 有 和 这个
  一个 可以 需要 没有 还 吗 晚上 一起 去 吃饭 明早 开会 周末 计划`.split(/\s+/).filter(Boolean);

const chinesePunctuation = ['，', '。', '：', '？', '！'];

function englishPhrase(random, count) {
  const words = [];
  for (let i = 0; i < count; i++) {
    const roll = random.next();
    if (roll < 0.06) words.push(random.pick(names));
    else if (roll < 0.1) words.push(String(random.int(2, 2099)));
    else words.push(random.pick(english));
  }
  words[0] = words[0][0].toUpperCase() + words[0].slice(1);
  return words.join(' ');
}

function chinesePhrase(random, count) {
  let text = '';
  for (let i = 0; i < count; i++) {
    text += random.pick(chinese);
    if (i > 1 && i < count - 1 && random.chance(0.12)) text += random.pick(chinesePunctuation);
  }
  return text;
}

// Chinese words with English words, names or numbers set between them, spaced as people type.
function mixedPhrase(random, count) {
  const parts = [];
  for (let i = 0; i < count; i++) {
    const roll = random.next();
    if (roll < 0.2) parts.push(' ' + englishPhrase(random, 1) + ' ');
    else if (roll < 0.28) parts.push(' ' + String(random.int(2, 999)) + ' ');
    else parts.push(random.pick(chinese));
  }
  return parts.join('').replace(/ +/g, ' ').trim();
}

// A phrase of minWords to maxWords words in the screen's language.
export function phrase(random, language, minWords, maxWords) {
  const count = random.int(minWords, maxWords);
  if (language === 'zh') return chinesePhrase(random, count);
  if (language === 'mixed') return random.chance(0.3) ? englishPhrase(random, count)
                                                      : mixedPhrase(random, count);
  return englishPhrase(random, count);
}

export function personName(random) {
  return random.pick(names);
}

export function clockTime(random) {
  return `${random.int(7, 23)}:${String(random.int(0, 59)).padStart(2, '0')}`;
}
