<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>BattleLog</name>
    <message>
        <source>Turn %1</source>
        <translation>Ход %1</translation>
    </message>
    <message>
        <source>Player %1</source>
        <translation>Игрок %1</translation>
    </message>
    <message>
        <source>Turn %1: your turn</source>
        <translation>Ход %1: ваш ход</translation>
    </message>
    <message>
        <source>Turn %1: %2</source>
        <translation>Ход %1: %2</translation>
    </message>
    <message>
        <source>Your %1</source>
        <translation>%1 (ваш)</translation>
    </message>
    <message>
        <source>your %1</source>
        <translation>%1 (ваш)</translation>
    </message>
    <message>
        <source>%1&apos;s %2</source>
        <translation>%2 (%1)</translation>
    </message>
    <message>
        <source>your castle</source>
        <translation>ваш замок</translation>
    </message>
    <message>
        <source>%1&apos;s castle</source>
        <translation>замок игрока %1</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Солнце</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Огонь</translation>
    </message>
    <message>
        <source>Air</source>
        <translation>Воздух</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Земля</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Тьма</translation>
    </message>
    <message>
        <source>resource %1</source>
        <translation>ресурс %1</translation>
    </message>
    <message>
        <source>a lasting spell</source>
        <translation>долгое заклинание</translation>
    </message>
    <message>
        <source>%1 power %2</source>
        <translation>%1: сила %2</translation>
    </message>
    <message>
        <source>%1 speed %2</source>
        <translation>%1: скорость %2</translation>
    </message>
    <message>
        <source>%1 poisoned</source>
        <translation>%1 отравлен</translation>
    </message>
    <message>
        <source>%1 untouched</source>
        <translation>%1 не затронут</translation>
    </message>
    <message>
        <source>%1 cured</source>
        <translation>%1 исцелён</translation>
    </message>
    <message>
        <source>%1 takes half of every blow</source>
        <translation>%1 получает половину каждого удара</translation>
    </message>
    <message>
        <source>%1 is warded from blows</source>
        <translation>%1 защищён от ударов</translation>
    </message>
    <message>
        <source>%1 flies %2 -&gt; %3</source>
        <translation>%1 летит %2 -&gt; %3</translation>
    </message>
    <message>
        <source>%1 moves %2 -&gt; %3</source>
        <translation>%1 идёт %2 -&gt; %3</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 dies</source>
        <translation>%1 погибает</translation>
    </message>
    <message>
        <source>You buy a %1</source>
        <translation>Вы покупаете: %1</translation>
    </message>
    <message>
        <source>%1 buys a %2</source>
        <translation>%1 покупает: %2</translation>
    </message>
    <message>
        <source>%1 rises at %2</source>
        <translation>%1 восстаёт на %2</translation>
    </message>
    <message>
        <source>A wall rises at %1 for 1 turn</source>
        <translation>Стена встаёт на %1 на 1 ход</translation>
    </message>
    <message>
        <source>A wall rises at %1 for %2 turns</source>
        <translation>Стена встаёт на %1, ходов: %2</translation>
    </message>
    <message>
        <source>The wall at %1 falls</source>
        <translation>Стена на %1 падает</translation>
    </message>
    <message>
        <source>You steal %1 %2 from %3</source>
        <translation>Вы крадёте у игрока %3: %1 %2</translation>
    </message>
    <message>
        <source>%1 steals %2 %3 from you</source>
        <translation>%1 крадёт у вас: %2 %3</translation>
    </message>
    <message>
        <source>%1 steals %2 %3 from %4</source>
        <translation>%1 крадёт у игрока %4: %2 %3</translation>
    </message>
    <message>
        <source>Poison bites %1: %2</source>
        <translation>Яд жалит %1: %2</translation>
    </message>
    <message>
        <source>%1 on %2 wears off</source>
        <translation>%1 на %2 кончается</translation>
    </message>
    <message>
        <source>%1 strikes %2</source>
        <translation>%1 бьёт %2</translation>
    </message>
    <message>
        <source>%1 strikes %2: %3, it dies</source>
        <translation>%1 бьёт %2: %3, тот погибает</translation>
    </message>
    <message>
        <source>%1 strikes %2: %3</source>
        <translation>%1 бьёт %2: %3</translation>
    </message>
    <message>
        <source>%1 %2, dies</source>
        <translation>%1 %2, погибает</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 strikes: %2</source>
        <translation>%1 бьёт: %2</translation>
    </message>
    <message>
        <source> (drinks blood: %1)</source>
        <translation> (пьёт кровь: %1)</translation>
    </message>
    <message>
        <source>%1 rises</source>
        <translation>%1 восстаёт</translation>
    </message>
    <message>
        <source>a wall at %1 for 1 turn</source>
        <translation>стена на %1 на 1 ход</translation>
    </message>
    <message>
        <source>a wall at %1 for %2 turns</source>
        <translation>стена на %1, ходов: %2</translation>
    </message>
    <message>
        <source>You cast %1 on %2</source>
        <translation>Вы колдуете %1 на %2</translation>
    </message>
    <message>
        <source>%1 casts %2 on %3</source>
        <translation>%1 колдует %2 на %3</translation>
    </message>
    <message>
        <source>You cast %1: %2</source>
        <translation>Вы колдуете %1: %2</translation>
    </message>
    <message>
        <source>%1 casts %2: %3</source>
        <translation>%1 колдует %2: %3</translation>
    </message>
    <message>
        <source>You gain %1</source>
        <translation>Вы получаете %1</translation>
    </message>
    <message>
        <source>%1 gains %2</source>
        <translation>%1 получает %2</translation>
    </message>
    <message>
        <source>You buy an %1</source>
        <translation>Вы покупаете: %1</translation>
    </message>
    <message>
        <source>%1 buys an %2</source>
        <translation>%1 покупает: %2</translation>
    </message>
</context>
<context>
    <name>CellDescription</name>
    <message>
        <source>, striker</source>
        <translation>, атакует</translation>
    </message>
    <message>
        <source>rises, life %1/%2</source>
        <translation>восстаёт, жизнь %1/%2</translation>
    </message>
    <message>
        <source>%1 %2 dies</source>
        <translation>%1 %2 погибает</translation>
    </message>
    <message>
        <source>power %1 %2 %3</source>
        <translation>сила %1 %2 %3</translation>
    </message>
    <message>
        <source>speed %1 %2 %3</source>
        <translation>скорость %1 %2 %3</translation>
    </message>
    <message>
        <source>poisoned</source>
        <translation>отравлен</translation>
    </message>
    <message>
        <source>cured</source>
        <translation>исцелён</translation>
    </message>
    <message>
        <source>%1 %2 %1, untouched</source>
        <translation>%1 %2 %1, не задет</translation>
    </message>
    <message>
        <source>a spell</source>
        <translation>заклинание</translation>
    </message>
    <message>
        <source>Closed by %1: %2</source>
        <translation>Закрыто заклинанием %1: %2</translation>
    </message>
    <message>
        <source>Castle of %1: %2 %3 %4</source>
        <translation>Замок игрока %1: %2 %3 %4</translation>
    </message>
    <message>
        <source>, falls</source>
        <translation>, падает</translation>
    </message>
    <message>
        <source>Void: nothing can stand here</source>
        <translation>Пустота: здесь никто не может стоять</translation>
    </message>
    <message>
        <source>Land of %1</source>
        <translation>Земля игрока %1</translation>
    </message>
    <message>
        <source>Open ground</source>
        <translation>Открытая местность</translation>
    </message>
    <message>
        <source>Life %1/%2</source>
        <translation>Жизнь %1/%2</translation>
    </message>
    <message>
        <source>Castle of %1: %2/%3</source>
        <translation>Замок игрока %1: %2/%3</translation>
    </message>
    <message>
        <source>Corpses: %1</source>
        <translation>Трупы: %1</translation>
    </message>
    <message>
        <source>Cast:</source>
        <translation>Заклинание:</translation>
    </message>
    <message>
        <source>Not a target: a left press here cancels the spell</source>
        <translation>Не цель: щелчок левой кнопкой здесь отменяет заклинание</translation>
    </message>
    <message>
        <source>Moving here leaves 1 step</source>
        <translation>После хода сюда останется 1 шаг</translation>
    </message>
    <message>
        <source>Moving here leaves %1 steps</source>
        <translation>После хода сюда останется шагов: %1</translation>
    </message>
    <message>
        <source>Strike:</source>
        <translation>Удар:</translation>
    </message>
</context>
<context>
    <name>DataWords</name>
    <message>
        <source>wants the data&apos;s text, a tab and its translation</source>
        <translation>нужен текст данных, табуляция и его перевод</translation>
    </message>
</context>
<context>
    <name>InfoPanel</name>
    <message>
        <source>Magic: a mark only, it changes nothing in play (spells are cast from the book)</source>
        <translation>Магия: только отметка, в игре ничего не меняет (заклинания читаются из книги)</translation>
    </message>
    <message>
        <source>Can strike this turn: spent by a strike, back at the end of the turn</source>
        <translation>Может ударить в этот ход: тратится ударом, возвращается в конце хода</translation>
    </message>
    <message>
        <source>Attacking: a mark only, it changes nothing in play</source>
        <translation>Нападающий: только отметка, в игре ничего не меняет</translation>
    </message>
    <message>
        <source>Siege: +5 damage when it strikes a castle</source>
        <translation>Осада: +5 урона при ударе по замку</translation>
    </message>
    <message>
        <source>Undead: takes double damage from a sun strike</source>
        <translation>Нежить: получает двойной урон от солнечного удара</translation>
    </message>
    <message>
        <source>Drinks blood: heals by the damage it deals</source>
        <translation>Пьёт кровь: лечится на нанесённый урон</translation>
    </message>
    <message>
        <source>Extracts: its side gains one more resource each turn</source>
        <translation>Добытчик: его сторона получает ещё один ресурс каждый ход</translation>
    </message>
    <message>
        <source>Flies: passes over other monsters</source>
        <translation>Летает: пролетает над другими монстрами</translation>
    </message>
    <message>
        <source>In and out: a mark only, it changes nothing in play</source>
        <translation>Вход и выход: только отметка, в игре ничего не меняет</translation>
    </message>
    <message>
        <source>Wall: a mark only, it changes nothing in play</source>
        <translation>Стена: только отметка, в игре ничего не меняет</translation>
    </message>
    <message>
        <source>Magic protection: harmful spells do not touch it; helpful ones still do</source>
        <translation>Защита от магии: вредные заклинания его не трогают, полезные действуют</translation>
    </message>
    <message>
        <source>Physical protection: strikes do it no harm; poison still does</source>
        <translation>Физическая защита: удары ему не вредят, яд вредит</translation>
    </message>
    <message>
        <source>Poisoned: loses 1 life at every end of turn</source>
        <translation>Отравлен: теряет 1 жизнь в конце каждого хода</translation>
    </message>
    <message>
        <source>Poisoner: its strike poisons the victim</source>
        <translation>Отравитель: его удар отравляет жертву</translation>
    </message>
    <message>
        <source>Resurrection: a mark only, it changes nothing in play</source>
        <translation>Воскрешение: только отметка, в игре ничего не меняет</translation>
    </message>
    <message>
        <source>Shield: halves the damage it takes (rounded up)</source>
        <translation>Щит: вдвое уменьшает получаемый урон (с округлением вверх)</translation>
    </message>
    <message>
        <source>Thief: standing on the enemy&apos;s land when its turn begins, it takes one of the enemy&apos;s resources</source>
        <translation>Вор: стоя на земле врага в начале своего хода, забирает один из ресурсов врага</translation>
    </message>
    <message>
        <source>Stone skin: halves the damage it takes (rounded up)</source>
        <translation>Каменная кожа: вдвое уменьшает получаемый урон (с округлением вверх)</translation>
    </message>
    <message>
        <source>Sun strike: double damage against the undead</source>
        <translation>Солнечный удар: двойной урон по нежити</translation>
    </message>
    <message>
        <source>Takes force: gains the power of every monster it kills</source>
        <translation>Отнимает силу: получает силу каждого убитого им монстра</translation>
    </message>
    <message>
        <source>Wall walker: a mark only, it changes nothing in play</source>
        <translation>Ходит сквозь стены: только отметка, в игре ничего не меняет</translation>
    </message>
    <message>
        <source>A spell</source>
        <translation>Заклинание</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>Ничто</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелень</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красная</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синяя</translation>
    </message>
    <message>
        <source>Castle of %1</source>
        <translation>Замок игрока %1</translation>
    </message>
</context>
<context>
    <name>LoadDialog</name>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Load a game</source>
        <translation>Загрузить игру</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Игроки</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Ход</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Сохранено</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>autosave</source>
        <translation>автосохранение</translation>
    </message>
    <message>
        <source>cannot be loaded</source>
        <translation>не загружается</translation>
    </message>
    <message>
        <source>No saved game yet: the game keeps one at every end of turn.</source>
        <translation>Сохранённых игр ещё нет: игра сохраняется сама в конце каждого хода.</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Other file…</source>
        <translation>Другой файл…</translation>
    </message>
    <message>
        <source>Choose a save kept in another folder</source>
        <translation>Выбрать сохранение из другой папки</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>NetBroker</name>
    <message>
        <source>The broker&apos;s host name %1 is not known.</source>
        <translation>Имя узла брокера %1 неизвестно.</translation>
    </message>
    <message>
        <source>The broker at %1 cannot be reached: %2.</source>
        <translation>Брокер %1 недоступен: %2.</translation>
    </message>
    <message>
        <source>The secure connection to the broker at %1 failed: its certificate is not trusted, or it does not speak TLS on this port.</source>
        <translation>Защищённое соединение с брокером %1 не удалось: его сертификату нет доверия, или на этом порту он не говорит по TLS.</translation>
    </message>
    <message>
        <source>The broker at %1 refused the connection: %2</source>
        <translation>Брокер %1 отказал в соединении: %2</translation>
    </message>
    <message>
        <source>The connection to the broker at %1 was lost.</source>
        <translation>Соединение с брокером %1 потеряно.</translation>
    </message>
    <message>
        <source>The broker at %1: %2</source>
        <translation>Брокер %1: %2</translation>
    </message>
    <message>
        <source>The broker&apos;s client cannot start.</source>
        <translation>Клиент брокера не запускается.</translation>
    </message>
    <message>
        <source>The system&apos;s certificate authorities (/etc/ssl/certs) cannot be read.</source>
        <translation>Не удаётся прочитать центры сертификации системы (/etc/ssl/certs).</translation>
    </message>
    <message>
        <source>The certificate file %1 cannot be read.</source>
        <translation>Не удаётся прочитать файл сертификата %1.</translation>
    </message>
    <message>
        <source>The broker at %1 did not answer within %2 s.</source>
        <translation>Брокер %1 не ответил за %2 с.</translation>
    </message>
    <message>
        <source>Type the broker&apos;s address, such as broker.example.org or mqtts://broker.example.org:8883.</source>
        <translation>Введите адрес брокера, например broker.example.org или mqtts://broker.example.org:8883.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a broker&apos;s address: it begins with mqtt:// or mqtts://, or with the host&apos;s name.</source>
        <translation>«%1» — не адрес брокера: он начинается с mqtt:// или mqtts:// либо с имени узла.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a broker&apos;s address: write host or host:port.</source>
        <translation>«%1» — не адрес брокера: напишите узел или узел:порт.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a broker&apos;s address: it has no path.</source>
        <translation>«%1» — не адрес брокера: пути в нём не бывает.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a broker&apos;s address: it has no ? or #.</source>
        <translation>«%1» — не адрес брокера: ? и # в нём не бывает.</translation>
    </message>
    <message>
        <source>The broker&apos;s port is a number from 1 to 65535.</source>
        <translation>Порт брокера — число от 1 до 65535.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not in game codes: they have only letters and digits.</source>
        <translation>«%1» не бывает в кодах игры: в них только буквы и цифры.</translation>
    </message>
    <message>
        <source>Type the game code the host gave you, such as 7KQ2-M9XA-4TR8.</source>
        <translation>Введите код игры, который дал хозяин игры, например 7KQ2-M9XA-4TR8.</translation>
    </message>
    <message>
        <source>A game code has %1 letters and digits; this one has %2.</source>
        <translation>В коде игры %1 букв и цифр, а в этом — %2.</translation>
    </message>
    <message>
        <source>This game code has a mistake: compare it with the host&apos;s, letter by letter.</source>
        <translation>В этом коде игры ошибка: сверьте его с кодом хозяина игры, знак за знаком.</translation>
    </message>
    <message>
        <source>through %1:%2</source>
        <translation>через %1:%2</translation>
    </message>
    <message>
        <source>The broker&apos;s client library cannot be loaded: %1</source>
        <translation>Не удаётся загрузить библиотеку клиента брокера: %1</translation>
    </message>
</context>
<context>
    <name>NetworkDialog</name>
    <message>
        <source>Type the address of the player who hosts the game, e.g. 192.168.1.4:5050.</source>
        <translation>Введите адрес игрока, который создал игру, например 192.168.1.4:5050.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; opens a [ without closing it.</source>
        <translation>В «%1» открыта [, но не закрыта.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an address.</source>
        <translation>«%1» — не адрес.</translation>
    </message>
    <message>
        <source>The port must be a number from 1 to 65535, not &apos;%1&apos;.</source>
        <translation>Порт должен быть числом от 1 до 65535, а не «%1».</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a host name or address.</source>
        <translation>«%1» — не имя узла и не адрес.</translation>
    </message>
    <message>
        <source>Network game</source>
        <translation>Сетевая игра</translation>
    </message>
    <message>
        <source>Your &amp;name</source>
        <translation>Ваше &amp;имя</translation>
    </message>
    <message>
        <source>Go on with the game in the window</source>
        <translation>Продолжить игру, открытую в окне</translation>
    </message>
    <message>
        <source>The other player plays the second side of the game you see now (a loaded save too)</source>
        <translation>Другой игрок играет за вторую сторону той игры, что сейчас в окне (в том числе загруженной из сохранения)</translation>
    </message>
    <message>
        <source>Meet through a broker instead (a game code is made for you)</source>
        <translation>Вместо этого встретиться через брокер (код игры будет создан для вас)</translation>
    </message>
    <message>
        <source>&amp;Map</source>
        <translation>&amp;Карта</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Порт</translation>
    </message>
    <message>
        <source>You play the first side; the game is dealt when the other player joins. It plays the folder&apos;s own starting resources and castle life.</source>
        <translation>Вы играете за первую сторону; игра готовится, когда присоединится другой игрок. В ней действуют начальные ресурсы и жизнь замка, заданные в папке игры.</translation>
    </message>
    <message>
        <source>e.g. 192.168.1.4:5050</source>
        <translation>например, 192.168.1.4:5050</translation>
    </message>
    <message>
        <source>Meet through a broker, under the host&apos;s game code</source>
        <translation>Встретиться через брокер по коду игры, который дал хозяин игры</translation>
    </message>
    <message>
        <source>Games on this network</source>
        <translation>Игры в этой сети</translation>
    </message>
    <message>
        <source>Host&apos;s &amp;address</source>
        <translation>&amp;Адрес хозяина игры</translation>
    </message>
    <message>
        <source>Game &amp;code</source>
        <translation>Ко&amp;д игры</translation>
    </message>
    <message>
        <source>An MQTT broker both players can reach: host, host:port, mqtt://user:password@host:port or mqtts://host (TLS)</source>
        <translation>Брокер MQTT, доступный обоим игрокам: узел, узел:порт, mqtt://пользователь:пароль@узел:порт или mqtts://узел (TLS)</translation>
    </message>
    <message>
        <source>&amp;Broker</source>
        <translation>&amp;Брокер</translation>
    </message>
    <message>
        <source>Host a game</source>
        <translation>Создать игру</translation>
    </message>
    <message>
        <source>Join a game</source>
        <translation>Присоединиться к игре</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Создать</translation>
    </message>
    <message>
        <source>Join</source>
        <translation>Присоединиться</translation>
    </message>
    <message>
        <source>Type your name: the other player sees it.</source>
        <translation>Введите своё имя: его увидит другой игрок.</translation>
    </message>
    <message>
        <source>The game folder has no map that can be played.</source>
        <translation>В папке игры нет карты, на которой можно играть.</translation>
    </message>
    <message>
        <source>Broker: %1</source>
        <translation>Брокер: %1</translation>
    </message>
    <message>
        <source>Type the game code the host sees in their window.</source>
        <translation>Введите код игры, который хозяин игры видит в своём окне.</translation>
    </message>
    <message>
        <source>Game code: %1</source>
        <translation>Код игры: %1</translation>
    </message>
</context>
<context>
    <name>NewGameDialog</name>
    <message>
        <source>New game</source>
        <translation>Новая игра</translation>
    </message>
    <message>
        <source>Map</source>
        <translation>Карта</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Игроки</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Plays</source>
        <translation>Играет</translation>
    </message>
    <message>
        <source>First player (top left)</source>
        <translation>Первый игрок (слева вверху)</translation>
    </message>
    <message>
        <source>Second player (bottom right)</source>
        <translation>Второй игрок (справа внизу)</translation>
    </message>
    <message>
        <source>Plenty (%1)</source>
        <translation>Много (%1)</translation>
    </message>
    <message>
        <source>Middling (%1)</source>
        <translation>Средне (%1)</translation>
    </message>
    <message>
        <source>Few (%1)</source>
        <translation>Мало (%1)</translation>
    </message>
    <message>
        <source>None (0)</source>
        <translation>Нет (0)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>от %1 до %2</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Игра</translation>
    </message>
    <message>
        <source>&amp;Style</source>
        <translation>&amp;Стиль</translation>
    </message>
    <message>
        <source>Starting &amp;resources</source>
        <translation>Начальные &amp;ресурсы</translation>
    </message>
    <message>
        <source>Castle &amp;life</source>
        <translation>&amp;Жизнь замка</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>
cannot be read</source>
        <translation>
не читается</translation>
    </message>
    <message>
        <source>This game has no map that can be played.</source>
        <translation>В этой игре нет карты, на которой можно играть.</translation>
    </message>
    <message>
        <source>&amp;Network game…</source>
        <translation>Се&amp;тевая игра…</translation>
    </message>
    <message>
        <source>Play against a person on another machine: host a game or join one</source>
        <translation>Играть против человека за другим компьютером: создать игру или присоединиться к ней</translation>
    </message>
</context>
<context>
    <name>SaveStore</name>
    <message>
        <source>The game could not be saved: the folder %1 could not be made (%2).</source>
        <translation>Игру не удалось сохранить: не удалось создать папку %1 (%2).</translation>
    </message>
    <message>
        <source>The game could not be saved as &quot;%1&quot; in the folder %2: %3.</source>
        <translation>Игру не удалось сохранить как «%1» в папке %2: %3.</translation>
    </message>
    <message>
        <source>The saved game %1 could not be read: %2.</source>
        <translation>Сохранённую игру %1 не удалось прочитать: %2.</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>это не файл</translation>
    </message>
    <message>
        <source>it is larger than %1 MB, too large to be a saved game</source>
        <translation>он больше %1 МБ, слишком велик для сохранённой игры</translation>
    </message>
    <message>
        <source>The game could not be saved: &quot;%1&quot; is not a game&apos;s identifier (letters, digits, &apos;-&apos; and &apos;_&apos; only).</source>
        <translation>Игру не удалось сохранить: «%1» не годится в имя игры (только буквы, цифры, «-» и «_»).</translation>
    </message>
    <message>
        <source>The game could not be saved: the system names no folder for the player&apos;s data.</source>
        <translation>Игру не удалось сохранить: система не указывает папку для данных игрока.</translation>
    </message>
</context>
<context>
    <name>SpellBook</name>
    <message>
        <source>Click to read; double click a creature in the bright colour to buy it</source>
        <translation>Щелчок — прочитать; двойной щелчок по яркому существу — купить его</translation>
    </message>
    <message>
        <source>Click to read; double click to cast it</source>
        <translation>Щелчок — прочитать; двойной щелчок — прочесть заклинание</translation>
    </message>
    <message>
        <source>No such creature in this game: this row of the shop (data/CREATE.myp) names no creature.</source>
        <translation>Такого существа нет в этой игре: эта строка магазина (data/CREATE.myp) не называет существа.</translation>
    </message>
    <message>
        <source>No such creature in this game: the game&apos;s creatures (data/mon.myp) have none called &quot;%1&quot;, so it cannot be bought.</source>
        <translation>Такого существа нет в этой игре: среди существ игры (data/mon.myp) нет «%1», поэтому его нельзя купить.</translation>
    </message>
</context>
<context>
    <name>SpellText</name>
    <message numerus="yes">
        <source>%n turn(s)</source>
        <translation>
            <numerusform>%n ход</numerusform>
            <numerusform>%n хода</numerusform>
            <numerusform>%n ходов</numerusform>
        </translation>
    </message>
    <message>
        <source>Cast on an enemy monster: </source>
        <translation>На монстра врага: </translation>
    </message>
    <message>
        <source>Cast on one of your monsters: </source>
        <translation>На одного из своих монстров: </translation>
    </message>
    <message>
        <source>Cast on any monster: </source>
        <translation>На любого монстра: </translation>
    </message>
    <message>
        <source>Cast on a cell: the monster there, of either side: </source>
        <translation>На клетку: монстр на ней, любой стороны: </translation>
    </message>
    <message numerus="yes">
        <source>Cast on a cell: every monster of either side within %n cell(s): </source>
        <translation>
            <numerusform>На клетку: каждый монстр любой стороны в пределах %n клетки: </numerusform>
            <numerusform>На клетку: каждый монстр любой стороны в пределах %n клеток: </numerusform>
            <numerusform>На клетку: каждый монстр любой стороны в пределах %n клеток: </numerusform>
        </translation>
    </message>
    <message>
        <source>Cast on all enemy monsters at once: </source>
        <translation>На всех монстров врага сразу: </translation>
    </message>
    <message>
        <source>Cast on all your monsters at once: </source>
        <translation>На всех своих монстров сразу: </translation>
    </message>
    <message>
        <source>Cast on your castle: </source>
        <translation>На свой замок: </translation>
    </message>
    <message>
        <source>Cast on the enemy castle: </source>
        <translation>На замок врага: </translation>
    </message>
    <message>
        <source>Cast on an empty cell of your land: </source>
        <translation>На пустую клетку своей земли: </translation>
    </message>
    <message>
        <source>Cast on a corpse: </source>
        <translation>На труп: </translation>
    </message>
    <message>
        <source> until the end of this turn</source>
        <translation> до конца этого хода</translation>
    </message>
    <message>
        <source> for %1, this one included</source>
        <translation> на %1, включая этот</translation>
    </message>
    <message>
        <source>%1 damage.</source>
        <translation>%1 урона.</translation>
    </message>
    <message>
        <source>%1 damage, twice as much to the undead.</source>
        <translation>%1 урона, вдвое больше нежити.</translation>
    </message>
    <message>
        <source>the castle regains %1 life.</source>
        <translation>замок восстанавливает %1 жизни.</translation>
    </message>
    <message>
        <source>%1 life healed.</source>
        <translation>исцелено %1 жизни.</translation>
    </message>
    <message>
        <source>poisoned (1 life lost at every end of turn until cured).</source>
        <translation>отравление (1 жизнь теряется в конце каждого хода до исцеления).</translation>
    </message>
    <message>
        <source>the poison is cured.</source>
        <translation>яд исцелён.</translation>
    </message>
    <message>
        <source>power %1%2.</source>
        <translation>сила %1%2.</translation>
    </message>
    <message>
        <source>speed %1%2.</source>
        <translation>скорость %1%2.</translation>
    </message>
    <message>
        <source>power +%1 for good, paid with %1 life (never below 1).</source>
        <translation>сила +%1 навсегда ценой %1 жизни (не ниже 1).</translation>
    </message>
    <message>
        <source>blows against it are halved%1.</source>
        <translation>удары по нему вдвое слабее%1.</translation>
    </message>
    <message>
        <source>blows against it take nothing%1.</source>
        <translation>удары по нему ничего не отнимают%1.</translation>
    </message>
    <message>
        <source>nothing can stand on or pass the cell%1.</source>
        <translation>никто не может стоять на клетке или пройти через неё%1.</translation>
    </message>
    <message>
        <source>the newest corpse there rises as your monster, to act from your next turn.</source>
        <translation>самый свежий труп на ней встаёт вашим монстром и действует с вашего следующего хода.</translation>
    </message>
    <message>
        <source>This spell cannot be cast in this game.</source>
        <translation>Это заклинание нельзя прочесть в этой игре.</translation>
    </message>
    <message>
        <source> Monsters with magical protection are untouched.</source>
        <translation> Монстров с защитой от магии оно не трогает.</translation>
    </message>
    <message>
        <source>Power %1</source>
        <translation>Сила %1</translation>
    </message>
    <message>
        <source>Speed %1</source>
        <translation>Скорость %1</translation>
    </message>
    <message>
        <source>Blows against it are halved</source>
        <translation>Удары по нему вдвое слабее</translation>
    </message>
    <message>
        <source>Blows against it take nothing</source>
        <translation>Удары по нему ничего не отнимают</translation>
    </message>
    <message numerus="yes">
        <source>%n turn(s) left</source>
        <translation>
            <numerusform>остался %n ход</numerusform>
            <numerusform>осталось %n хода</numerusform>
            <numerusform>осталось %n ходов</numerusform>
        </translation>
    </message>
    <message>
        <source>You cannot pay for this spell.</source>
        <translation>Вам нечем заплатить за это заклинание.</translation>
    </message>
    <message>
        <source>You have cast a spell this turn: one spell a turn.</source>
        <translation>Вы уже прочли заклинание в этот ход: одно заклинание за ход.</translation>
    </message>
    <message>
        <source>A creature or a spell is waiting to be placed.</source>
        <translation>Существо или заклинание ждёт, чтобы его разместили.</translation>
    </message>
    <message>
        <source>Nothing on the board would feel this spell now.</source>
        <translation>Сейчас это заклинание никого на поле не затронет.</translation>
    </message>
    <message>
        <source>You cannot pay for this creature.</source>
        <translation>Вам нечем заплатить за это существо.</translation>
    </message>
</context>
<context>
    <name>TGame</name>
    <message>
        <source>There is no style &quot;%1&quot;: the file &quot;%2&quot; does not exist. The game keeps the style &quot;%3&quot;.</source>
        <translation>Стиля «%1» нет: файла «%2» не существует. Игра оставляет стиль «%3».</translation>
    </message>
    <message>
        <source>Person</source>
        <translation>Человек</translation>
    </message>
    <message>
        <source>Computer: easy</source>
        <translation>Компьютер: легко</translation>
    </message>
    <message>
        <source>Computer: normal</source>
        <translation>Компьютер: средне</translation>
    </message>
    <message>
        <source>Computer: hard</source>
        <translation>Компьютер: сложно</translation>
    </message>
    <message>
        <source>easy</source>
        <translation>легко</translation>
    </message>
    <message>
        <source>hard</source>
        <translation>сложно</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>средне</translation>
    </message>
    <message>
        <source>  %1 (computer, %2) is playing  </source>
        <translation>  Ходит %1 (компьютер, %2)  </translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Опции</translation>
    </message>
    <message>
        <source>Player 1</source>
        <translation>Игрок 1</translation>
    </message>
    <message>
        <source>Player 2</source>
        <translation>Игрок 2</translation>
    </message>
    <message>
        <source>Non stop!!!</source>
        <translation>Без остановки!!!</translation>
    </message>
    <message>
        <source>Non stop attack!!!</source>
        <translation>Атака без остановки!!!</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Plays</source>
        <translation>Играет</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Принять</translation>
    </message>
    <message>
        <source>New game…</source>
        <translation>Новая игра…</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Сохранить…</translation>
    </message>
    <message>
        <source>Load…</source>
        <translation>Загрузить…</translation>
    </message>
    <message>
        <source>A new game (Ctrl+N)</source>
        <translation>Новая игра (Ctrl+N)</translation>
    </message>
    <message>
        <source>Save the game in a file (Ctrl+S)</source>
        <translation>Сохранить игру в файл (Ctrl+S)</translation>
    </message>
    <message>
        <source>Load a saved game or an autosave (Ctrl+O)</source>
        <translation>Загрузить сохранённую игру или автосохранение (Ctrl+O)</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Новая игра</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Загрузить</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Last turns</source>
        <translation>Последние ходы</translation>
    </message>
    <message>
        <source>The system&apos;s</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>End of turn %1 of %2.</source>
        <translation>Конец хода %1 игока %2.</translation>
    </message>
    <message>
        <source>Drawn game!</source>
        <translation>Ничья!</translation>
    </message>
    <message>
        <source>You lost: %1 wins.</source>
        <translation>Вы проиграли: победил %1.</translation>
    </message>
    <message>
        <source>You won, %1!</source>
        <translation>Вы победили, %1!</translation>
    </message>
    <message>
        <source>%1 wins!</source>
        <translation>Победил %1!</translation>
    </message>
    <message>
        <source>Quillmoor saves (*.%1);;All files (*)</source>
        <translation>Сохранения Quillmoor (*.%1);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save the game</source>
        <translation>Сохранить игру</translation>
    </message>
    <message>
        <source>Load a game</source>
        <translation>Загрузить игру</translation>
    </message>
    <message>
        <source>The game cannot be saved: %1</source>
        <translation>Игру нельзя сохранить: %1</translation>
    </message>
    <message>
        <source>The game could not be kept in an autosave: %1
The game goes on; save it yourself (Ctrl+S) to keep it.</source>
        <translation>Игру не удалось записать в автосохранение: %1
Игра продолжается; сохраните её сами (Ctrl+S), чтобы не потерять.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be continued.
%2</source>
        <translation>Игру из файла «%1» нельзя продолжить.
%2</translation>
    </message>
    <message>
        <source>There is no autosave to continue yet (they are kept in &quot;%1&quot;). A new game begins.</source>
        <translation>Автосохранений ещё нет (они хранятся в «%1»). Начинается новая игра.</translation>
    </message>
    <message>
        <source>The newest autosave</source>
        <translation>Последнее автосохранение</translation>
    </message>
    <message>
        <source>That autosave</source>
        <translation>Это автосохранение</translation>
    </message>
    <message>
        <source>%1 cannot be continued, and there is none before it. A new game begins.

%2</source>
        <translation>%1 нельзя продолжить, а более раннего нет. Начинается новая игра.

%2</translation>
    </message>
    <message>
        <source>%1 cannot be continued.

%2

Continue the autosave before it, written %3?</source>
        <translation>%1 нельзя продолжить.

%2

Продолжить предыдущее автосохранение, записанное %3?</translation>
    </message>
    <message>
        <source>Continue that one</source>
        <translation>Продолжить его</translation>
    </message>
    <message>
        <source>The new game cannot begin: %1</source>
        <translation>Новую игру нельзя начать: %1</translation>
    </message>
    <message>
        <source>%1 - %2, turn %3.%4</source>
        <translation>%1 - %2, ход %3.%4</translation>
    </message>
    <message>
        <source>cells %1 by %2 pixels</source>
        <translation>клетки %1 на %2 пикселей</translation>
    </message>
    <message>
        <source>gaps of %1 and %2 pixels between cells</source>
        <translation>промежутки %1 и %2 пикселей между клетками</translation>
    </message>
    <message>
        <source>a board %1 by %2 pixels</source>
        <translation>поле %1 на %2 пикселей</translation>
    </message>
    <message>
        <source>the board at (%1, %2)</source>
        <translation>поле в точке (%1, %2)</translation>
    </message>
    <message>
        <source>Style &quot;%1&quot;: cannot read %2.</source>
        <translation>Стиль «%1»: не удаётся прочитать %2.</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>и ещё %1</translation>
    </message>
    <message>
        <source>Style &quot;%1&quot;: these lines of %2 ask for more than the window can hold (places from -%3 to %3 pixels, sizes up to %3, a window at least 1 pixel) and are left out: %4.</source>
        <translation>Стиль «%1»: эти строки %2 просят больше, чем вмещает окно (места от -%3 до %3 пикселей, размеры до %3, окно не меньше 1 пикселя), и пропущены: %4.</translation>
    </message>
    <message>
        <source>a window %1 pixels wide</source>
        <translation>окно шириной %1 пикселей</translation>
    </message>
    <message>
        <source>a window %1 pixels high</source>
        <translation>окно высотой %1 пикселей</translation>
    </message>
    <message>
        <source>a place %1 pixels from the window&apos;s edge</source>
        <translation>место в %1 пикселях от края окна</translation>
    </message>
    <message>
        <source>a size of %1 pixels</source>
        <translation>размер %1 пикселей</translation>
    </message>
    <message>
        <source>a font of %1 points</source>
        <translation>шрифт %1 пунктов</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>Солнце</translation>
    </message>
    <message>
        <source>Fire</source>
        <translation>Огонь</translation>
    </message>
    <message>
        <source>Air</source>
        <translation>Воздух</translation>
    </message>
    <message>
        <source>Water</source>
        <translation>Вода</translation>
    </message>
    <message>
        <source>Earth</source>
        <translation>Земля</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Тьма</translation>
    </message>
    <message>
        <source>player %1</source>
        <translation>игрок %1</translation>
    </message>
    <message>
        <source>%1, the %2 player (rename in Options, O)</source>
        <translation>%1, %2 игрок (имя меняется в опциях, O)</translation>
    </message>
    <message>
        <source>first</source>
        <translation>первый</translation>
    </message>
    <message>
        <source>second</source>
        <translation>второй</translation>
    </message>
    <message>
        <source>Castle life of %1: the castle falls at 0, and the game is lost</source>
        <translation>Жизнь замка игрока %1: при 0 замок падает, и игра проиграна</translation>
    </message>
    <message>
        <source>%1 of %2: the book&apos;s prices are paid in it; each turn brings one random resource</source>
        <translation>%1 игрока %2: им платят цены книги; каждый ход приносит один случайный ресурс</translation>
    </message>
    <message>
        <source>The selected place, monster or corpse</source>
        <translation>Выбранное место, монстр или труп</translation>
    </message>
    <message>
        <source>Name of the selected place, monster or corpse</source>
        <translation>Название выбранного места, монстра или трупа</translation>
    </message>
    <message>
        <source>Life: what is left of its full life</source>
        <translation>Жизнь: сколько осталось от полной жизни</translation>
    </message>
    <message>
        <source>Steps: left this turn, of its steps a turn</source>
        <translation>Шаги: осталось в этот ход, из шагов за ход</translation>
    </message>
    <message>
        <source>Power: the damage of one strike</source>
        <translation>Сила: урон одного удара</translation>
    </message>
    <message>
        <source>Range: how far it strikes along a row or column; (n): a line strike that hits every cell up to n, friend or foe</source>
        <translation>Дальность: как далеко бьёт по строке или столбцу; (n): удар по линии, задевающий каждую клетку до n, своих и чужих</translation>
    </message>
    <message>
        <source>Whose monster it is</source>
        <translation>Чей это монстр</translation>
    </message>
    <message>
        <source>The place: the ground of the selected cell</source>
        <translation>Место: земля выбранной клетки</translation>
    </message>
    <message>
        <source>The monster on the selected cell</source>
        <translation>Монстр на выбранной клетке</translation>
    </message>
    <message>
        <source>The corpses lying on the selected cell</source>
        <translation>Трупы на выбранной клетке</translation>
    </message>
    <message>
        <source>The corpse before</source>
        <translation>Предыдущий труп</translation>
    </message>
    <message>
        <source>The corpse after</source>
        <translation>Следующий труп</translation>
    </message>
    <message>
        <source>End turn (E)</source>
        <translation>Конец хода (E)</translation>
    </message>
    <message>
        <source>Spell book: buy creatures, cast spells (S; S or Esc closes it)</source>
        <translation>Книга заклинаний: покупка существ, заклинания (S; S или Esc закрывает её)</translation>
    </message>
    <message>
        <source>Options: names, style, who plays, games (O; Esc closes)</source>
        <translation>Опции: имена, стиль, кто играет, игры (O; Esc закрывает)</translation>
    </message>
    <message>
        <source>Exit the game (Ctrl+Q)</source>
        <translation>Выйти из игры (Ctrl+Q)</translation>
    </message>
    <message>
        <source>Price in %1</source>
        <translation>Цена: %1</translation>
    </message>
    <message>
        <source>The creature</source>
        <translation>Существо</translation>
    </message>
    <message>
        <source>Life</source>
        <translation>Жизнь</translation>
    </message>
    <message>
        <source>Steps a turn</source>
        <translation>Шагов за ход</translation>
    </message>
    <message>
        <source>Range; (n): a line strike that hits every cell up to n</source>
        <translation>Дальность; (n): удар по линии, задевающий каждую клетку до n</translation>
    </message>
    <message>
        <source>The line chosen</source>
        <translation>Выбранная строка</translation>
    </message>
    <message>
        <source>Page back</source>
        <translation>Страница назад</translation>
    </message>
    <message>
        <source>Page forward</source>
        <translation>Страница вперёд</translation>
    </message>
    <message>
        <source>The spells</source>
        <translation>Заклинания</translation>
    </message>
    <message>
        <source>The creatures</source>
        <translation>Существа</translation>
    </message>
    <message>
        <source>Click to read; double click a creature in the bright colour to buy it</source>
        <translation>Щелчок — прочитать; двойной щелчок по яркому существу — купить его</translation>
    </message>
    <message>
        <source>  %1 to play  </source>
        <translation>  Ходит %1  </translation>
    </message>
    <message>
        <source>Some translations of this game&apos;s words cannot be read:
%1</source>
        <translation>Некоторые переводы слов этой игры не читаются:
%1</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычная</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Быстрая</translation>
    </message>
    <message>
        <source>How moves, blows and spells are shown on the board</source>
        <translation>Как на доске показываются ходы, удары и заклинания</translation>
    </message>
    <message>
        <source>The computer&apos;s too</source>
        <translation>И компьютера</translation>
    </message>
    <message>
        <source>Whether the computer&apos;s actions are animated too</source>
        <translation>Показывать ли анимацию и для действий компьютера</translation>
    </message>
    <message>
        <source>Animation</source>
        <translation>Анимация</translation>
    </message>
    <message>
        <source>What happened this turn and the turns before: the wheel or Page Up and Page Down scroll it back</source>
        <translation>Что случилось в этот и прошлые ходы: колесо мыши или Page Up и Page Down прокручивают назад</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Вкл.</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <source>Sound is off for this run (--no-sound)</source>
        <translation>Звук выключен на этот запуск (--no-sound)</translation>
    </message>
    <message>
        <source>No audio device: the game plays in silence</source>
        <translation>Нет звукового устройства: игра идёт без звука</translation>
    </message>
    <message>
        <source>Sound effects on or off (M)</source>
        <translation>Звуковые эффекты: вкл. или выкл. (M)</translation>
    </message>
    <message>
        <source>Volume: %1 %</source>
        <translation>Громкость: %1 %</translation>
    </message>
    <message>
        <source>Leave the game with %1? Resigning gives %1 the victory; leaving keeps the game, which its autosave can go on with later.</source>
        <translation>Выйти из игры с игроком %1? Если сдаться, победа достанется игроку %1; если просто выйти, игра сохранится, и её можно будет продолжить позже из автосохранения.</translation>
    </message>
    <message>
        <source>Resign</source>
        <translation>Сдаться</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Stay</source>
        <translation>Остаться</translation>
    </message>
    <message>
        <source>Say</source>
        <translation>Сказать</translation>
    </message>
    <message>
        <source>Say to %1:</source>
        <translation>Сказать игроку %1:</translation>
    </message>
    <message>
        <source>The network game cannot go on: %1</source>
        <translation>Сетевую игру нельзя продолжить: %1</translation>
    </message>
    <message>
        <source>The network game did not begin: %1</source>
        <translation>Сетевая игра не началась: %1</translation>
    </message>
    <message>
        <source>You resigned: %1 wins.</source>
        <translation>Вы сдались: победил %1.</translation>
    </message>
    <message>
        <source>%1 resigned: you win!</source>
        <translation>Игрок %1 сдался: вы победили!</translation>
    </message>
    <message>
        <source>%1 offers a new game.</source>
        <translation>Игрок %1 предлагает новую игру.</translation>
    </message>
    <message>
        <source>Play again</source>
        <translation>Сыграть ещё</translation>
    </message>
    <message>
        <source>Not now</source>
        <translation>Не сейчас</translation>
    </message>
    <message>
        <source>What replays it is kept in %1.</source>
        <translation>Запись, по которой это можно воспроизвести, сохранена в %1.</translation>
    </message>
    <message>
        <source>The two games differ after action %1.</source>
        <translation>Игры двух игроков разошлись после действия %1.</translation>
    </message>
    <message>
        <source>Go on from %1&apos;s game</source>
        <translation>Продолжить игру игрока %1</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>Network game with %1, turn %2</source>
        <translation>Сетевая игра с игроком %1, ход %2</translation>
    </message>
    <message>
        <source>%1 has been away for two minutes. The game is saved in %2: host it again from that save to go on, or play it at one desk. The window keeps waiting for %1.</source>
        <translation>Игрока %1 нет на связи уже две минуты. Игра сохранена в %2: чтобы продолжить, создайте её снова из этого сохранения или доиграйте за одним компьютером. Окно по-прежнему ждёт игрока %1.</translation>
    </message>
    <message>
        <source>the other player</source>
        <translation>другой игрок</translation>
    </message>
    <message>
        <source>%1 has joined: the game is being dealt</source>
        <translation>Игрок %1 присоединился: игра готовится</translation>
    </message>
    <message>
        <source>Waiting for a player to join: %1</source>
        <translation>Ожидание второго игрока: %1</translation>
    </message>
    <message>
        <source>Connecting to %1…</source>
        <translation>Подключение к %1…</translation>
    </message>
    <message>
        <source>Play has stopped: %1</source>
        <translation>Игра остановлена: %1</translation>
    </message>
    <message>
        <source>%1 is away: the game waits for them to come back</source>
        <translation>%1 не на связи: игра ждёт возвращения</translation>
    </message>
    <message>
        <source>Waiting for %1&apos;s part of the draw…</source>
        <translation>Ожидание доли жребия, которую присылает %1…</translation>
    </message>
    <message>
        <source>%1 is playing (over the network)</source>
        <translation>Ходит %1 (по сети)</translation>
    </message>
    <message>
        <source>Network game</source>
        <translation>Сетевая игра</translation>
    </message>
    <message>
        <source>Network game with %1 (connected)</source>
        <translation>Сетевая игра с игроком %1 (на связи)</translation>
    </message>
    <message>
        <source>Network game with %1 (away)</source>
        <translation>Сетевая игра с игроком %1 (не на связи)</translation>
    </message>
    <message>
        <source>Leave the network game with %1? Its autosave stays, to be hosted again later.</source>
        <translation>Выйти из сетевой игры с игроком %1? Её автосохранение останется, чтобы позже создать игру из него снова.</translation>
    </message>
    <message>
        <source>%1 on %2, at %3</source>
        <translation>%1: карта %2, адрес %3</translation>
    </message>
    <message>
        <source>another version (%1)</source>
        <translation>другая версия (%1)</translation>
    </message>
    <message>
        <source>The broker&apos;s address: %1</source>
        <translation>Адрес брокера: %1</translation>
    </message>
    <message>
        <source>The game code: %1</source>
        <translation>Код игры: %1</translation>
    </message>
    <message>
        <source>The game cannot be hosted through the broker: %1</source>
        <translation>Игру нельзя создать через брокер: %1</translation>
    </message>
    <message>
        <source>tell them the game code %1 (broker %2)</source>
        <translation>сообщите сопернику код игры %1 (брокер %2)</translation>
    </message>
    <message>
        <source>The game cannot be hosted on port %1: %2</source>
        <translation>Игру нельзя создать на порту %1: %2</translation>
    </message>
    <message>
        <source>port %1</source>
        <translation>порт %1</translation>
    </message>
    <message>
        <source>port %1 of %2</source>
        <translation>порт %1 на %2</translation>
    </message>
    <message>
        <source>The game cannot be joined through the broker: %1</source>
        <translation>К игре нельзя подключиться через брокер: %1</translation>
    </message>
    <message>
        <source>the game %1 on the broker %2</source>
        <translation>игре %1 на брокере %2</translation>
    </message>
    <message>
        <source>Play again with %1</source>
        <translation>Сыграть ещё с игроком %1</translation>
    </message>
    <message>
        <source>The network game has stopped: %1

The game stays in the window, to save or to play on at one desk.</source>
        <translation>Сетевая игра остановлена: %1

Игра остаётся в окне: её можно сохранить или продолжить за одним компьютером.</translation>
    </message>
</context>
</TS>
