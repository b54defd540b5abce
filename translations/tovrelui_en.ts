<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>ActionTable</name>
    <message>
        <source>稼働中のZolEngineを探します.</source>
        <translation>Searches for a running Zol engine.</translation>
    </message>
    <message>
        <source>ログイン</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>TovrelUIの終了(&amp;I)</source>
        <translation>Qu&amp;it TovrelUI</translation>
    </message>
    <message>
        <source>このアプリケーションを終了します.</source>
        <translation>Quits this application.</translation>
    </message>
    <message>
        <source>部屋一覧とユーザー一覧などを再更新します.</source>
        <translation>Refreshes the lists of rooms and users.</translation>
    </message>
    <message>
        <source>診断ウィンドウの表示</source>
        <translation>Shows the diagnostics window</translation>
    </message>
    <message>
        <source>アリーナステータス</source>
        <translation>Arena status</translation>
    </message>
    <message>
        <source>部屋の作成</source>
        <translation>Creates a room</translation>
    </message>
    <message>
        <source>上のアリーナへ</source>
        <translation>To the arena above</translation>
    </message>
    <message>
        <source>部屋作成者のプロフィールを表示します.</source>
        <translation>Shows the profile of the room&apos;s creator.</translation>
    </message>
    <message>
        <source>上段の表示(&amp;Z)</source>
        <translation>Show Upper Pane (&amp;Z)</translation>
    </message>
    <message>
        <source>上段の表示切替</source>
        <translation>Shows or hides the upper pane</translation>
    </message>
    <message>
        <source>チャットの内容をクリア</source>
        <translation>Clears the chat</translation>
    </message>
    <message>
        <source>タイムスタンプの表示</source>
        <translation>Shows time stamps</translation>
    </message>
    <message>
        <source>チャットログを保存します</source>
        <translation>Saves the chat log</translation>
    </message>
    <message>
        <source>人がチャットに入ったときに音を鳴らします.</source>
        <translation>Plays a sound when someone comes into the chat.</translation>
    </message>
    <message>
        <source>チャットのフォント設定</source>
        <translation>Sets the chat font</translation>
    </message>
    <message>
        <source>部屋説明を表示します.</source>
        <translation>Shows the room description.</translation>
    </message>
    <message>
        <source>入出記録の切替(&amp;Z)</source>
        <translation>Show Comings and Goings (&amp;Z)</translation>
    </message>
    <message>
        <source>入出足跡をチャットに表示します.</source>
        <translation>Shows in the chat who comes and goes.</translation>
    </message>
    <message>
        <source>プライベートメッセージ</source>
        <translation>Private message</translation>
    </message>
    <message>
        <source>ユーザー詳細</source>
        <translation>User details</translation>
    </message>
    <message>
        <source>この部屋から追放します（外からこの部屋に入れなくなります）</source>
        <translation>Bans the user from this room (they cannot come back in)</translation>
    </message>
    <message>
        <source>この部屋から追い出します</source>
        <translation>Kicks the user out of this room</translation>
    </message>
    <message>
        <source>入退室の音</source>
        <translation>Enter and Exit Sounds</translation>
    </message>
    <message>
        <source>出たり入ったりするときの音のON/OFF切替</source>
        <translation>Turns the sounds of coming and going on or off</translation>
    </message>
    <message>
        <source>コンタクトリストへ追加</source>
        <translation>Adds the user to the contact list</translation>
    </message>
    <message>
        <source>コンタクトリストの表示</source>
        <translation>Shows the contact list</translation>
    </message>
    <message>
        <source>ブックマークの更新</source>
        <translation>Refresh Bookmarks</translation>
    </message>
    <message>
        <source>このアプリケーションについて.</source>
        <translation>About this application.</translation>
    </message>
</context>
<context>
    <name>ChatFontDialog</name>
    <message>
        <source>フォント</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>色:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>ChatLog</name>
    <message>
        <source>ホームフォルダがないため、ログは記録されません。</source>
        <translation>No home folder: nothing is logged.</translation>
    </message>
    <message>
        <source>ログを書き込めません: %1 (%2)</source>
        <translation>Cannot write the chat log: %1 (%2)</translation>
    </message>
    <message numerus="yes">
        <source>ログの書き込みを再開しました。記録できなかった行: %n</source>
        <translation>
            <numerusform>The chat log is written again. %n line could not be written.</numerusform>
            <numerusform>The chat log is written again. %n lines could not be written.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DBusNotificationServer</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message numerus="yes">
        <source>新着メッセージ %n 件</source>
        <translation>
            <numerusform>%n new message</numerusform>
            <numerusform>%n new messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 人</source>
        <translation>
            <numerusform>%n person</numerusform>
            <numerusform>%n people</numerusform>
        </translation>
    </message>
    <message>
        <source>%2から%1</source>
        <translation>%1 from %2</translation>
    </message>
    <message>
        <source>%1 さんからのプライベートメッセージ</source>
        <translation>Private message from %1</translation>
    </message>
    <message>
        <source>%1 さんから招待状が届きました</source>
        <translation>%1 invites you</translation>
    </message>
    <message>
        <source>%1 さんがオンラインになりました</source>
        <translation>%1 is online</translation>
    </message>
</context>
<context>
    <name>ErrorGuard</name>
    <message>
        <source>予期しないエラーが発生しました。</source>
        <translation>An unexpected error occurred.</translation>
    </message>
</context>
<context>
    <name>MessageBoxPrompts</name>
    <message>
        <source>既に他のUIがQuorl zol engineを使用中です。
強制的に切り替えますか？</source>
        <translation>Another UI is already using the Quorl zol engine.
Switch over to this one?</translation>
    </message>
</context>
<context>
    <name>PrivateMessages</name>
    <message>
        <source>開いている PrivateMessage ウィンドウが多すぎます。会話のないウィンドウを閉じてから開いてください。</source>
        <translation>Too many PrivateMessage windows are open. Close one that holds no conversation to open another.</translation>
    </message>
</context>
<context>
    <name>RowTableModel</name>
    <message>
        <source>人数</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>定員</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>説明</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>エンジンが停止しました。再び探しています…</source>
        <translation>The engine has stopped. Looking for it again…</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>TovrelUIは既に起動していますが、応答がありません。</source>
        <translation>TovrelUI is already running but does not answer.</translation>
    </message>
</context>
<context>
    <name>TContactListForm</name>
    <message>
        <source>新たにコンタクトリストに追加します.</source>
        <translation>Adds someone to the contact list.</translation>
    </message>
    <message>
        <source>コンタクトリストから削除します.</source>
        <translation>Removes the contact from the contact list.</translation>
    </message>
    <message>
        <source>自動で表示させない</source>
        <translation>Do not show automatically</translation>
    </message>
    <message>
        <source>コンタクト</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>コンタクトの操作</source>
        <translation>Contact actions</translation>
    </message>
</context>
<context>
    <name>TCreatePrivateArenaForm</name>
    <message>
        <source>アリーナのアイコン</source>
        <translation>Arena icon</translation>
    </message>
</context>
<context>
    <name>TDiagnosticsForm</name>
    <message>
        <source>表示するトラフィック</source>
        <translation>Traffic shown</translation>
    </message>
    <message>
        <source>トラフィックのグラフ</source>
        <translation>Traffic graph</translation>
    </message>
    <message>
        <source>MAC アドレス</source>
        <translation>MAC addresses</translation>
    </message>
</context>
<context>
    <name>TFailedToJoinArenaForm</name>
    <message>
        <source>アリーナに入れませんでした。</source>
        <translation>Could not enter the arena.</translation>
    </message>
    <message>
        <source>パスワードを入力してもう一度試す</source>
        <translation>Enter the password and try again</translation>
    </message>
</context>
<context>
    <name>TFindUserInfoForm</name>
    <message>
        <source>表示させたいQTagを入力してください。</source>
        <translation>Enter the QTag to show.</translation>
    </message>
    <message>
        <source>入力されたQTagが不完全な場合は入力されたQTagが合致するものが単一となったとき表示されます。</source>
        <translation>An incomplete QTag is shown when it matches exactly one user.</translation>
    </message>
    <message>
        <source>ユーザー情報の表示</source>
        <translation>Show user information</translation>
    </message>
</context>
<context>
    <name>TInviteFromForm</name>
    <message>
        <source>招待状</source>
        <translation>Invitation</translation>
    </message>
    <message>
        <source>招待先</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>%1 さんより招待状が届きました.</source>
        <translation>An invitation has arrived from %1.</translation>
    </message>
</context>
<context>
    <name>TPrivateMessageForm</name>
    <message>
        <source>HTMLUnicode(?)で送信</source>
        <translation>Send as HTMLUnicode(?)</translation>
    </message>
    <message>
        <source>会話</source>
        <translation>Conversation</translation>
    </message>
    <message>
        <source>メッセージ</source>
        <translation>Message</translation>
    </message>
</context>
<context>
    <name>TSetMyArenaStatusForm</name>
    <message>
        <source>自動設定</source>
        <translation>Automatic</translation>
    </message>
</context>
<context>
    <name>TUserInfoForm</name>
    <message>
        <source>アバター</source>
        <translation>Avatar</translation>
    </message>
</context>
<context>
    <name>TZolOrbitalMeshForm</name>
    <message>
        <source>自動で表示させない</source>
        <translation>Do not show automatically</translation>
    </message>
    <message>
        <source>部屋</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>部屋説明</source>
        <translation>Room description</translation>
    </message>
</context>
<context>
    <name>TrayIndicator</name>
    <message>
        <source>TovrelUI の表示/非表示</source>
        <translation>Show or Hide TovrelUI</translation>
    </message>
    <message>
        <source>%1 さんの PrivateMessage</source>
        <translation>PrivateMessage from %1</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>コンタクトリスト</source>
        <translation>Contact List</translation>
    </message>
    <message>
        <source>アリーナステータスの設定</source>
        <translation>Set my Arena status</translation>
    </message>
</context>
<context>
    <name>TrayState</name>
    <message>
        <source>エンジンに接続していません</source>
        <translation>Not attached to the engine</translation>
    </message>
    <message>
        <source>エンジンに接続しています。ログインしていません</source>
        <translation>Attached to the engine, not logged in</translation>
    </message>
    <message>
        <source>%1 としてログイン中</source>
        <translation>Logged in as %1</translation>
    </message>
    <message>
        <source>General Chat にいます</source>
        <translation>In General Chat</translation>
    </message>
    <message>
        <source>%1 にいます</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>未読メッセージ: %1</source>
        <translation>Unread messages from %1</translation>
    </message>
    <message numerus="yes">
        <source> ほか %n 人</source>
        <translation>
            <numerusform> and %n more</numerusform>
            <numerusform> and %n more</numerusform>
        </translation>
    </message>
</context>
</TS>
